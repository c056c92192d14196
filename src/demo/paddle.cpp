/*
 * Pushes the body with power or back each physics step, the sign flipped if start saw a negative x
 * scale.
 */
#include "demo/paddle.h"

#include "engine/engine.h"
#include "engine/entity.h"

namespace demo {

void Paddle::start() {
    body_ = entity().getComponent<engine::RigidBody>();
    mirror_ = entity().transform().lossyScale().x < 0.0f ? -1.0f : 1.0f;
}

void Paddle::physicsStep(float) {
    if (!body_) return;
    body_->addTorque(mirror_ * (engine().input().hold() ? power : back));
}

} // namespace demo
