#include "climb/handoff.h"

#include "core/log.h"
#include "engine/engine.h"

namespace climb {

void startCloudSave(engine::Engine& /*engine*/) {
    core::log::info("cloud save of the player record: not connected yet");
}

void openThroughLoadingScreen(engine::Engine& engine, const engine::TemplateRef& /*load*/,
                              const std::string& level) {
    core::log::info("opening " + level + " (directly, until the loading screen is connected)");
    engine.loadScene(level);
}

std::string levelToReplay(engine::Engine& engine, engine::Entity* /*marker*/) {
    return engine.scene().name();
}

bool offerRevive(engine::Behaviour* /*resu*/, bool /*br*/) {
    return false;
}

} // namespace climb
