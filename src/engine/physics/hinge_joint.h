#pragma once
// A hinge: the entity's body turns about an anchor point, fixed to the world or to another body,
// with angle limits that can be switched on.

#include "core/vec.h"
#include "engine/component.h"
#include "engine/object.h"

class b2RevoluteJoint;

namespace engine {

class RigidBody;

struct JointAngleLimits {
    float min = 0.0f; // degrees
    float max = 0.0f;
};

class HingeJoint : public Component {
public:
    // Settings.
    Ref<RigidBody> connectedBody; // none: fixed to the world
    core::Vec2 anchor{};          // in the entity's own space
    bool useLimits = false;
    JointAngleLimits limitsAtStart{};
    bool useMotor = false;
    float motorSpeed = 0.0f; // degrees per second
    float maxMotorTorque = 10000.0f;

    JointAngleLimits limits() const { return limits_; }
    void setLimits(JointAngleLimits l);
    void setUseLimits(bool on);
    // Current angle relative to the pose at creation, degrees.
    float jointAngle() const;
    bool built() const { return joint_ != nullptr; }

    void activated() override;
    void deactivated() override;
    void removing() override;

private:
    friend class PhysicsWorld;
    void destroyJoint();
    b2RevoluteJoint* joint_ = nullptr;
    JointAngleLimits limits_{};
    bool limitsInit_ = false;
    bool needsBuild_ = true;
};

} // namespace engine
