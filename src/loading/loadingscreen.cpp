#include "loading/loadingscreen.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/ui/controls.h"
#include "loading/animation_speed.h"

namespace lc {

void Loadingscreen::start() {
    // Drawn even with fewer pictures, so the random draws of a run do not depend on the template.
    const int k = engine().random().range(0, 3);
    if (k < static_cast<int>(screens.size())) {
        if (auto* image = im ? im->getComponent<engine::Image>() : nullptr) image->sprite = screens[k];
    } else {
        core::log::warning("Loadingscreen has " + std::to_string(screens.size()) +
                           " background pictures and needs three");
    }
    engine().keepAcrossScenes(entity());
    startSequence(loading());
}

Loadingscreen* Loadingscreen::open(engine::Engine& engine, const engine::TemplateRef& load,
                                   const std::string& level, const std::string& caller,
                                   WithoutScreen without) {
    if (!load) {
        const bool direct = without == WithoutScreen::OpenDirectly;
        core::log::error(caller + " has no loading screen to open \"" + level + "\"" +
                         (direct ? "; opening it directly" : ""));
        if (direct) engine.loadScene(level);
        return nullptr;
    }
    auto* screen = engine.instantiate(load, {0, 0, 0}).getComponent<Loadingscreen>();
    if (screen)
        screen->level = level;
    else
        core::log::error(caller + "'s loading screen template has no Loadingscreen; it will not open \"" +
                         level + "\"");
    return screen;
}

engine::Sequence Loadingscreen::loading() {
    co_await engine::wait(kDelay);
    setAnimationStateSpeed(anim.get(), "UIload", 0.0f);
    co_await engine().loadSceneAsync(level);
    setAnimationStateSpeed(anim.get(), "UIload", 1.0f);
    engine().destroy(entity(), kLinger);
}

} // namespace lc
