#include "gadgets/flip.h"

#include "core/log.h"
#include "engine/entity.h"
#include "engine/physics/rigid_body.h"
#include "state/savesystem.h"

#include <cmath>

namespace gadgets {

void flip::start() {
    Skinning();
    scaled = entity().transform().lossyScale().x;
    if (scaled < 0.0f) {
        // A mirrored flipper gets a plain hinge at its origin that swings between 0 and 30 x right.
        if (hinge) entity().removeComponent(*hinge);
        auto& fresh = entity().addComponent<engine::HingeJoint>();
        limits = fresh.limits();
        limits.min = 0.0f;
        limits.max = 30.0f * right;
        fresh.setLimits(limits);
        // The drive leans on the limits to stop it at both ends.
        fresh.setUseLimits(true);
        hinge = &fresh;
    }
    if (hinge) hinge->setEnabled(true);
}

void flip::Torquing(bool activate) {
    auto* body = entity().getComponent<engine::RigidBody>();
    if (!body) return;
    body->addTorque(scaled * right * (activate ? power : -30.0f));
    lit_.drive(glow, activate);
}

void flip::Skinning() {
    if (!skinner) return;
    // A run opened without the boot (a test, --scene) has no skin looked up yet: look it up here, as
    // the ball does, so the flippers wear the equipped skin too.
    if (!lc::Savesystem::flip) lc::Savesystem::flipskin();
    // Without any skin picture the template's own stays, rather than an invisible flipper.
    if (!lc::Savesystem::flip) {
        core::log::warning("flip: no flipper skin is loaded; keeping the template's sprite");
        return;
    }
    skinner->sprite = lc::Savesystem::flip;
}

float flip::Limit() const {
    float a = std::fmod(entity().transform().rotation(), 360.0f);
    if (a <= -180.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}

} // namespace gadgets
