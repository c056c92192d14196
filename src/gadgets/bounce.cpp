#include "gadgets/bounce.h"

#include "engine/entity.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"

namespace gadgets {

void bounce::onCollisionEnter(const engine::Collision& c) {
    engine::RigidBody* body = c.rigidbody;
    if (!body) return;
    const core::Vec2 u = entity().transform().up();
    const core::Vec2 v = body->velocity();
    if (v.y < 0.0f && up)
        body->setVelocity({u.x * force, u.y * force});
    else
        body->setVelocity({v.x + u.x * force, v.y + u.y * force});
    if (boing) boing->play();
    if (bong) bong->play(kKickState);
}

} // namespace gadgets
