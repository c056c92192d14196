#include "menus/replayer.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/ui/controls.h"
#include "state/replays.h"

namespace lc {

void Replayer::start() {
    auto* replays = engine().services().find<Replays>();
    if (replays && replays->hasBest()) return;
    // Dimmed, but still pressable: a replay has no best run of its own, and a button that could not
    // be reached there would move the focus ring differently from the recording.
    if (auto* image = entity().getComponent<engine::Image>()) image->color.a *= 0.45f;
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
