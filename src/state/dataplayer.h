#pragma once
// The player record: what the game remembers of the player between launches. Fields, their order and
// their defaults are those of the player file; a record made with no source is the first-run record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lc {

// Ruby slots: entry i holds the colour name of ruby i once it has been collected, absent until then.
using Rubyslots = std::vector<std::optional<std::string>>;

struct Dataplayer {
    std::int32_t coins = 0;                             // coin balance
    std::int32_t record = 0;                            // best height of a normal run, a whole number
    std::int32_t recordsurvival = 0;                    // best height of a survival run
    bool tutocomplete = false;                          // the tutorial has been finished
    bool RubyCaverncomplete = false;                    // the Ruby Cavern stage has been finished
    std::optional<Rubyslots> rubis = Rubyslots(6);      // the six ruby slots; absent when a record has none
    bool newed2 = true;                                 // the news window has still to be shown once
    std::optional<std::string> skinball = "ballnormal"; // equipped ball skin
    std::optional<std::string> skinflip = "flipnormal"; // equipped flipper skin
    // Owned skins, one flag each.
    bool normal = true;
    bool tennis = false;
    bool basketball = false;
    bool eightball = false;
    bool rb = false;
    bool ballrainbow = false;
    bool flipnormal = true;
    bool flipruby = false;
    bool fliptris = false;
    bool fliprainbow = false;
    bool flipgradbluered = false;
    bool flipchromis = false;
    bool flipmile = false;

    bool operator==(const Dataplayer&) const = default;
};

} // namespace lc
