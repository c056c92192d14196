#include "menus/rubycavern.h"

#include "climb/lava.h"
#include "climb/layers.h"
#include "climb/playermanager.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "loading/loadingscreen.h"
#include "platform/account_ids.h"
#include "platform/services.h"
#include "state/savesystem.h"

namespace lc {

void RubyCavern::onTriggerEnter(engine::Collider& other) {
    if (other.entity().layer() != climb::kBallLayer) return;
    if (Leave) Leave->setActive(true);
    if (Pause) Pause->setActive(false);
    if (lav) lav->volcan = false;

    const auto stored = Savesystem::LoadDataplayer();
    // No readable record: nothing was ever completed, and the keeper saves over the first-run record.
    if (!stored || !stored->RubyCaverncomplete) {
        if (windows) engine().instantiate(windows, {0, 0, 0});
        if (Saver) {
            Saver->RubyCaverncomplete = true;
            Saver->c = kReward; // the reward replaces what the run collected
            Saver->Save();
        } else {
            core::log::error("RubyCavern has no run keeper; the reward is not saved");
        }
    }

    platform::Services* services = context_.services;
    if (services && services->games && services->games->signedIn())
        services->games->reportAchievementProgress(std::string(platform::account::kAchievementRubyCavern),
                                                   100.0);
}

void RubyCavern::Mainmenu() {
    Loadingscreen::open(engine(), load, kMainMenu, "RubyCavern");
}

} // namespace lc
