#include "gadgets/reverse.h"

#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace gadgets {

void Reverse::onTriggerEnter(engine::Collider& other) {
    if (auto* body = other.entity().getComponent<engine::RigidBody>()) body->setGravityScale(up);
}

} // namespace gadgets
