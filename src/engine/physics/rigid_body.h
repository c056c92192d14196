#pragma once
// A 2D rigid body on an entity. Colliders on the entity and its descendants become its shapes.
// Code that moves the entity teleports the body before the next step; after each step a dynamic
// or kinematic body writes its pose back to the entity. Angles are degrees, speeds units per second.

#include "core/vec.h"
#include "engine/component.h"

class b2Body;

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };

class RigidBody : public Component {
public:
    // Settings, with their defaults.
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1.0f;            // kg; inertia follows the shapes
    float gravityScale = 1.0f;    // multiplies the world's gravity
    float linearDamping = 0.0f;   // per second
    float angularDamping = 0.05f; // per second
    bool fixedRotation = false;
    bool continuous = false;      // continuous collision for fast bodies (the ball)
    bool simulatedAtStart = true; // in the simulation

    BodyType type() const { return bodyType; }
    void setType(BodyType t);

    core::Vec2 velocity() const;
    void setVelocity(core::Vec2 v);
    float angularVelocity() const; // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    float gravity() const { return gravityScale; }
    void setGravityScale(float s);

    // Forces and torques act for the next physics step only.
    void addForce(core::Vec2 force);
    void addForceAtPosition(core::Vec2 force, core::Vec2 worldPoint);
    void addTorque(float torque);
    // Changes the velocity at once by impulse / mass.
    void addImpulse(core::Vec2 impulse);

    // In or out of the simulation; out, the body keeps its state and touches nothing.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    // The body's own pose (equals the entity's between steps).
    core::Vec2 position() const;
    float rotation() const;
    float inertia() const;
    float actualMass() const;

    // Engine side.
    b2Body* body() const { return body_; }
    void activated() override;
    void deactivated() override;
    void transformChanged() override;
    void removing() override;

private:
    friend class PhysicsWorld;
    b2Body* ensureBody() const;

    mutable b2Body* body_ = nullptr;
    bool simulated_ = true;
    bool simulatedInit_ = false;
    bool poseDirty_ = true;
    bool writingBack_ = false;
    bool massDirty_ = true;
    std::uint64_t joined_ = 0; // when its world took it in: its place among the world's bodies
};

} // namespace engine
