#pragma once
// Demo: a hinged paddle that the player's hold swings up with a torque; it falls back otherwise.

#include "engine/behaviour.h"
#include "engine/physics/rigid_body.h"

namespace demo {

class Paddle : public engine::Behaviour {
public:
    float power = 60.0f; // torque while held
    float back = -15.0f; // torque while released

    void start() override;
    void physicsStep(float dt) override;

private:
    engine::RigidBody* body_ = nullptr;
    float mirror_ = 1.0f;
};

} // namespace demo
