#include "climb/handoff.h"

#include "core/log.h"
#include "engine/engine.h"
#include "menus/id.h"
#include "menus/loadingscreen.h"
#include "platform/services.h"
#include "state/savecloudy.h"

namespace climb {

void startCloudSave(engine::Engine& engine, std::shared_ptr<lc::SaveCloudy>& holder) {
    auto* services = engine.services().find<platform::Services>();
    if (!services) {
        core::log::warning("No game services: the cloud save is skipped");
        return;
    }
    if (!holder) holder = lc::SaveCloudy::Instance(*services);
    holder->m_saving = true;
    holder->OpenSavedGame(lc::SaveCloudy::m_saveName);
}

void openThroughLoadingScreen(engine::Engine& engine, const engine::TemplateRef& load,
                              const std::string& level) {
    if (!load) {
        core::log::error("No loading screen to open " + level + " with; opening it directly");
        engine.loadScene(level);
        return;
    }
    engine::Entity& screen = engine.instantiate(load, {0, 0, 0});
    if (auto* ls = screen.getComponent<lc::Loadingscreen>())
        ls->level = level;
    else
        core::log::error("The loading screen template has no Loadingscreen; it will open its default scene");
}

std::string levelToReplay(engine::Engine& engine, engine::Entity* marker) {
    if (marker)
        if (auto* mark = marker->getComponent<lc::id>(); mark && !mark->levelname.empty())
            return mark->levelname;
    core::log::warning("No level marker: replaying the scene that is open");
    return engine.scene().name();
}

} // namespace climb
