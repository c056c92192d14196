#include "gadgets/gear.h"

#include "engine/entity.h"
#include "engine/physics/rigid_body.h"

namespace gadgets {

void gear::start() {
    scaled = entity().transform().lossyScale().x;
}

void gear::Torquing(bool activate) {
    lit_.drive(glow, activate);
    if (activate) {
        if (auto* body = entity().getComponent<engine::RigidBody>()) body->addTorque(scaled * dir * power);
        if (engre) engre->color = {1.0f, 0.6f, 0.6f, 1.0f};
    } else if (engre) {
        engre->color = {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

} // namespace gadgets
