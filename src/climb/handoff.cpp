#include "climb/handoff.h"

#include "boot/savecloudy.h"
#include "core/log.h"
#include "engine/engine.h"
#include "loading/id.h"
#include "platform/services.h"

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

std::string levelToReplay(engine::Engine& engine, engine::Entity* marker) {
    if (marker)
        if (auto* mark = marker->getComponent<lc::id>(); mark && !mark->levelname.empty())
            return mark->levelname;
    core::log::warning("No level marker: replaying the scene that is open");
    return engine.scene().name();
}

} // namespace climb
