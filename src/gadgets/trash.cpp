#include "gadgets/trash.h"

#include "climb/lava.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace gadgets {

void trash::onTriggerEnter(engine::Collider& other) {
    // Only what falls in is removed. An area that merely reaches over the grate has not: the ball's
    // activation radius spans 2.2 units round the ball, and removing it would leave the ball with
    // no control for the rest of the run (held in the next thruster until the lava came).
    if (other.isTrigger) return;
    engine::Entity& e = other.entity();
    // The lava rises through every stage, grates included: removing it would leave a run that can
    // never end, so it passes through.
    if (e.getComponent<climb::Lavascript>()) return;
    engine().destroy(e);
}

} // namespace gadgets
