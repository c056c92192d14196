#include "loading/scenelink.h"

#include "core/log.h"
#include "engine/engine.h"
#include "loading/loadingscreen.h"

namespace lc {

void scenelink::Open() {
    if (level.empty()) {
        core::log::warning("scenelink on " + entity().name() + " names no scene");
        return;
    }
    if (!load) {
        engine().loadScene(level);
        return;
    }
    engine::Entity& screen = engine().instantiate(load, {0, 0, 0});
    if (auto* ls = screen.getComponent<Loadingscreen>()) ls->level = level;
}

} // namespace lc
