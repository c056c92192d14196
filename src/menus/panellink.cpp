#include "menus/panellink.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene.h"

namespace lc {

bool panellink::Open() {
    const engine::TypeInfo* info = engine().registry().find(behaviour);
    engine::Entity* target = engine().scene().find(path);
    engine::Component* panel = info && target ? info->findOn(*target) : nullptr;
    const engine::OperationBinding* showOp = info ? info->operation("show") : nullptr;
    if (!panel || !showOp) {
        core::log::warning("No " + behaviour + " panel at " + path + " to open");
        return false;
    }
    showOp->call(*panel, engine::OperationArg{true});
    return true;
}

} // namespace lc
