#include "menus/replayer.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/ui/controls.h"
#include "state/replays.h"

namespace lc {

void Replayer::start() {
    auto* replays = engine().services().find<Replays>();
    const bool can = replays && replays->hasBest();
    if (auto* button = entity().getComponent<engine::Button>()) button->interactable = can;
}

void Replayer::Watch() {
    auto* replays = engine().services().find<Replays>();
    if (!replays) {
        core::log::info("Replays are not offered here");
        return;
    }
    replays->watchBest();
}

} // namespace lc
