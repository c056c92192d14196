#include "gadgets/boxdecaler.h"

#include "climb/ball.h"
#include "climb/cameracode.h"
#include "engine/physics/collider.h"

namespace gadgets {

namespace {

climb::Cameracode* rigOf(engine::Collider& other) {
    auto* b = other.entity().getComponent<climb::ball>();
    return (b && b->Camera) ? b->Camera->getComponent<climb::Cameracode>() : nullptr;
}

} // namespace

void boxdecaler::onTriggerEnter(engine::Collider& other) {
    climb::Cameracode* rig = rigOf(other);
    if (!rig) return;
    rig->decalcam2 = {decaler.x * entity().transform().lossyScale().x, decaler.y, decaler.z};
    rig->sizecam2 = sizer;
}

void boxdecaler::onTriggerExit(engine::Collider& other) {
    // Leaving resets the camera even when the ball is still inside another zone.
    climb::Cameracode* rig = rigOf(other);
    if (!rig) return;
    rig->decalcam2 = {};
    rig->sizecam2 = 0.0f;
}

} // namespace gadgets
