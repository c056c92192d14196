/*
 * Clones a named template at the attached engine's origin, marks the clone to be kept across scene
 * changes and returns a pointer to it.
 */
#include "app/overlay_host.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/loader.h"

namespace app {

engine::Entity* OverlayHost::open(const std::string& templateName) {
    if (!engine_) {
        core::log::warning("No game to show " + templateName + " in");
        return nullptr;
    }
    auto& e = engine_->instantiate(engine_->loader().templateNamed(templateName), {0, 0, 0});
    engine_->keepAcrossScenes(e);
    return &e;
}

} // namespace app
