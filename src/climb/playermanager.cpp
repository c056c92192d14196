#include "climb/playermanager.h"

#include "climb/handoff.h"
#include "climb/lava.h"
#include "core/log.h"
#include "core/numeric.h"
#include "engine/engine.h"
#include "platform/account_ids.h"
#include "platform/services.h"
#include "state/savesystem.h"

#include <algorithm>
#include <string>

namespace climb {

namespace {

platform::GameServices* signedInGames(engine::Engine& engine) {
    auto* services = engine.services().find<platform::Services>();
    if (!services || !services->games || !services->games->signedIn()) return nullptr;
    return services->games.get();
}

// The stored record, or the first-run record when the file cannot be read (so a save never
// drops the run's coins and height for want of a file).
lc::Dataplayer storedOrFirstRun() {
    if (auto stored = lc::Savesystem::LoadDataplayer()) return *stored;
    core::log::warning("Playermanager: no stored player record; saving over the first-run record");
    return lc::Dataplayer{};
}

} // namespace

void Playermanager::start() {
    dat = lc::Savesystem::LoadDataplayer();
    load();
}

void Playermanager::load() {
    if (!dat) {
        core::log::warning("Playermanager: no player record to load");
        rubis = {};
        return;
    }
    const lc::Dataplayer& d = *dat;
    rubis = {};
    if (d.rubis && d.rubis->size() == rubis.size())
        std::copy(d.rubis->begin(), d.rubis->end(), rubis.begin());
    newed2 = d.newed2;
    RubyCaverncomplete = d.RubyCaverncomplete;
    coins = d.coins;
    if (d.skinball) skinball = *d.skinball;
    if (d.skinflip) skinflip = *d.skinflip;
    normal = d.normal;
    tennis = d.tennis;
    basketball = d.basketball;
    eightball = d.eightball;
    rb = d.rb;
    ballrainbow = d.ballrainbow;
    flipnormal = d.flipnormal;
    flipruby = d.flipruby;
    fliptris = d.fliptris;
    fliprainbow = d.fliprainbow;
    flipgradbluered = d.flipgradbluered;
    flipchromis = d.flipchromis;
    flipmile = d.flipmile;
    meter = d.record;
    survival = d.recordsurvival;
}

void Playermanager::Save() {
    dat = storedOrFirstRun();
    const float m = metering;
    if (survivalmode)
        survival = (m > static_cast<float>(dat->recordsurvival) && Volcano) ? core::roundHalfEven(m)
                                                                            : dat->recordsurvival;
    else
        meter = (m > static_cast<float>(dat->record) && Volcano) ? core::roundHalfEven(m) : dat->record;
    coins = dat->coins + c;
    lc::Savesystem::SaveDataplayer(toDataplayer(*this));
    if (signedInGames(engine())) startCloudSave(engine(), g);
    if (lava) lava->volcan = false;
}

void Playermanager::Score() {
    platform::GameServices* games = signedInGames(engine());
    if (!games) return;
    if (c > 100)
        games->incrementAchievement(std::string(platform::account::kAchievementCoins), std::clamp(c, 0, 100));
    const auto stored = lc::Savesystem::LoadDataplayer();
    if (!stored) return;
    games->postScore(std::string(platform::account::kLeaderboardNormal), stored->record);
    if (survivalmode)
        games->postScore(std::string(platform::account::kLeaderboardSurvival), stored->recordsurvival);
}

void Playermanager::summary(engine::SummaryFields& out) const {
    out.emplace_back("height", std::to_string(core::roundHalfEven(metering)));
    out.emplace_back("coins", std::to_string(c));
    out.emplace_back("alive", ballAlive_ ? "1" : "0");
    out.emplace_back("stages", std::to_string(stageEntries_));
}

lc::Dataplayer toDataplayer(const Playermanager& p) {
    lc::Dataplayer d;
    d.coins = p.coins;
    d.record = p.meter;
    d.recordsurvival = p.survival;
    d.tutocomplete = p.tutorial;
    d.RubyCaverncomplete = p.RubyCaverncomplete;
    d.rubis = lc::Rubyslots(p.rubis.begin(), p.rubis.end());
    d.newed2 = p.newed2;
    d.skinball = p.skinball;
    d.skinflip = p.skinflip;
    d.normal = p.normal;
    d.tennis = p.tennis;
    d.basketball = p.basketball;
    d.eightball = p.eightball;
    d.rb = p.rb;
    d.ballrainbow = p.ballrainbow;
    d.flipnormal = p.flipnormal;
    d.flipruby = p.flipruby;
    d.fliptris = p.fliptris;
    d.fliprainbow = p.fliprainbow;
    d.flipgradbluered = p.flipgradbluered;
    d.flipchromis = p.flipchromis;
    d.flipmile = p.flipmile;
    return d;
}

} // namespace climb
