#include "gadgets/trash.h"

#include "climb/lava.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace gadgets {

void trash::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    // The lava rises through every stage, grates included: removing it would leave a run that can
    // never end, so it passes through.
    if (e.getComponent<climb::Lavascript>()) return;
    engine().destroy(e);
}

} // namespace gadgets
