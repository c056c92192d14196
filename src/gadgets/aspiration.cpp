#include "gadgets/aspiration.h"

#include "climb/ball.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace gadgets {

void aspiration::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (!e.getComponent<climb::ball>()) return;
    aspiring_ = true;
    ball_ = &e;
    if (aud) aud->play();
}

void aspiration::onTriggerExit(engine::Collider& other) {
    if (other.entity().getComponent<climb::ball>()) aspiring_ = false;
}

// Once a frame, not once a physics step: the pull per second follows the frame rate.
void aspiration::frame(float /*dt*/) {
    if (!aspiring_ || !ball_) return;
    auto* body = ball_->getComponent<engine::RigidBody>();
    if (!body) return;
    const core::Vec3 to = entity().transform().position() - ball_->transform().position();
    const core::Vec2 d = core::Vec2{to.x, to.y}.normalized();
    body->setVelocity(body->velocity() + d * way);
}

} // namespace gadgets
