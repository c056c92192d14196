#pragma once
// flip: a flipper, a body on a hinge that the hold turns with a torque and a weak return torque
// pushes back; it wears the equipped flipper skin.

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/render/sprite_renderer.h"
#include "gadgets/active_glow.h"

namespace gadgets {

class flip : public engine::Behaviour {
public:
    engine::Ref<engine::HingeJoint> hinge;       // the hinge it turns about; replaced when mirrored
    engine::JointAngleLimits limits{};           // the limits given to a replacement hinge, degrees
    float right = 1.0f;                          // turning direction, +1 or -1
    float power = 500.0f;                        // torque factor while the hold lasts
    float scaled = 1.0f;                         // world scale along x, read at start
    engine::Ref<engine::SpriteRenderer> skinner; // draws the flipper
    engine::Ref<engine::Entity> glow;            // ours: shown while the hold drives it (none: no glow)

    void start() override;
    void frame(float dt) override { lit_.frame(glow, dt); }

    // One physics step of drive: the hold's torque, or the return torque.
    void Torquing(bool activate);
    // Puts the equipped flipper skin on skinner.
    void Skinning();
    // The current rotation about z in degrees, folded into (-180, 180].
    float Limit() const;

private:
    ActiveGlow lit_;
};

} // namespace gadgets
