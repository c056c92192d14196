#include "engine/physics/hinge_joint.h"

#include "engine/entity.h"
#include "engine/physics/angles.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <numbers>

namespace engine {

namespace {}

void HingeJoint::setLimits(JointAngleLimits l) {
    limits_ = l;
    limitsInit_ = true;
    if (joint_) joint_->SetLimits(std::min(l.min, l.max) * kRad, std::max(l.min, l.max) * kRad);
}

void HingeJoint::setUseLimits(bool on) {
    useLimits = on;
    if (joint_) joint_->EnableLimit(on);
}

float HingeJoint::jointAngle() const {
    return joint_ ? joint_->GetJointAngle() / kRad : 0.0f;
}

void HingeJoint::activated() {
    if (!limitsInit_) {
        limits_ = limitsAtStart;
        limitsInit_ = true;
    }
    needsBuild_ = true;
    scene().physics().needSync();
}

void HingeJoint::deactivated() {
    destroyJoint();
}

void HingeJoint::removing() {
    destroyJoint();
    needsBuild_ = false;
}

void HingeJoint::destroyJoint() {
    if (joint_) scene().physics().world().DestroyJoint(joint_);
    joint_ = nullptr;
}

} // namespace engine
