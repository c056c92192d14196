#pragma once
// The member list of each record, in file order, as (name, pointer to member) pairs. Encoding,
// decoding, the save tool's JSON and the type look-up for untyped streams all walk these lists, so a
// field is named in one place only.

#include "state/dataplayer.h"
#include "state/datasettings.h"

#include <string_view>

namespace lc {

template <class Record> struct RecordFields;

template <> struct RecordFields<Dataplayer> {
    static constexpr std::string_view className = "Dataplayer";
    static constexpr int count = 22;

    template <class Visit> static void each(Visit&& visit) {
        visit("coins", &Dataplayer::coins);
        visit("record", &Dataplayer::record);
        visit("recordsurvival", &Dataplayer::recordsurvival);
        visit("tutocomplete", &Dataplayer::tutocomplete);
        visit("RubyCaverncomplete", &Dataplayer::RubyCaverncomplete);
        visit("rubis", &Dataplayer::rubis);
        visit("newed2", &Dataplayer::newed2);
        visit("skinball", &Dataplayer::skinball);
        visit("skinflip", &Dataplayer::skinflip);
        visit("normal", &Dataplayer::normal);
        visit("tennis", &Dataplayer::tennis);
        visit("basketball", &Dataplayer::basketball);
        visit("eightball", &Dataplayer::eightball);
        visit("rb", &Dataplayer::rb);
        visit("ballrainbow", &Dataplayer::ballrainbow);
        visit("flipnormal", &Dataplayer::flipnormal);
        visit("flipruby", &Dataplayer::flipruby);
        visit("fliptris", &Dataplayer::fliptris);
        visit("fliprainbow", &Dataplayer::fliprainbow);
        visit("flipgradbluered", &Dataplayer::flipgradbluered);
        visit("flipchromis", &Dataplayer::flipchromis);
        visit("flipmile", &Dataplayer::flipmile);
    }
};

template <> struct RecordFields<Datasettings> {
    static constexpr std::string_view className = "Datasettings";
    static constexpr int count = 5;

    template <class Visit> static void each(Visit&& visit) {
        visit("soundvolume", &Datasettings::soundvolume);
        visit("musicvolume", &Datasettings::musicvolume);
        visit("light", &Datasettings::light);
        visit("frame", &Datasettings::frame);
        visit("automode", &Datasettings::automode);
    }
};

} // namespace lc
