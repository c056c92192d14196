#include "engine/physics/rigid_body.h"

#include "engine/entity.h"
#include "engine/physics/angles.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"

#include <box2d/box2d.h>
#include <numbers>

namespace engine {

namespace {
b2BodyType toB2(BodyType t) {
    switch (t) {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    }
    return b2_dynamicBody;
}
} // namespace

b2Body* RigidBody::ensureBody() const {
    if (!body_ && alive())
        const_cast<RigidBody*>(this)->scene().physics().bodyFor(*const_cast<RigidBody*>(this));
    return body_;
}

void RigidBody::setType(BodyType t) {
    bodyType = t;
    if (b2Body* b = ensureBody()) {
        b->SetType(toB2(t));
        massDirty_ = true;
        scene().physics().needSync();
    }
}

core::Vec2 RigidBody::velocity() const {
    b2Body* b = ensureBody();
    if (!b) return {};
    b2Vec2 v = b->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody::setVelocity(core::Vec2 v) {
    if (b2Body* b = ensureBody()) b->SetLinearVelocity({v.x, v.y});
}

float RigidBody::angularVelocity() const {
    b2Body* b = ensureBody();
    return b ? b->GetAngularVelocity() / kRad : 0.0f;
}

void RigidBody::setAngularVelocity(float dps) {
    if (b2Body* b = ensureBody()) b->SetAngularVelocity(dps * kRad);
}

void RigidBody::setGravityScale(float s) {
    gravityScale = s;
    if (b2Body* b = ensureBody()) b->SetGravityScale(s);
}

void RigidBody::addForce(core::Vec2 f) {
    if (b2Body* b = ensureBody(); b && b->IsEnabled()) b->ApplyForceToCenter({f.x, f.y}, true);
}

void RigidBody::addForceAtPosition(core::Vec2 f, core::Vec2 p) {
    if (b2Body* b = ensureBody(); b && b->IsEnabled()) b->ApplyForce({f.x, f.y}, {p.x, p.y}, true);
}

void RigidBody::addTorque(float torque) {
    if (b2Body* b = ensureBody(); b && b->IsEnabled()) b->ApplyTorque(torque, true);
}

void RigidBody::addImpulse(core::Vec2 i) {
    if (b2Body* b = ensureBody(); b && b->IsEnabled()) b->ApplyLinearImpulseToCenter({i.x, i.y}, true);
}

void RigidBody::setSimulated(bool on) {
    simulated_ = on;
    simulatedInit_ = true;
    if (b2Body* b = ensureBody()) b->SetEnabled(on && isActiveAndEnabled());
}

core::Vec2 RigidBody::position() const {
    b2Body* b = ensureBody();
    if (!b) return {};
    return {b->GetPosition().x, b->GetPosition().y};
}

float RigidBody::rotation() const {
    b2Body* b = ensureBody();
    return b ? b->GetAngle() / kRad : 0.0f;
}

float RigidBody::inertia() const {
    b2Body* b = ensureBody();
    return b ? b->GetInertia() : 0.0f;
}

float RigidBody::actualMass() const {
    b2Body* b = ensureBody();
    return b ? b->GetMass() : 0.0f;
}

void RigidBody::activated() {
    if (!simulatedInit_) {
        simulated_ = simulatedAtStart;
        simulatedInit_ = true;
    }
    if (body_) body_->SetEnabled(simulated_);
    poseDirty_ = true;
    scene().physics().needSync();
}

void RigidBody::deactivated() {
    if (body_) body_->SetEnabled(false);
}

void RigidBody::transformChanged() {
    if (writingBack_) return;
    poseDirty_ = true;
    scene().physics().needSync();
}

void RigidBody::removing() {
    if (body_) scene().physics().world().DestroyBody(body_);
    body_ = nullptr;
}

} // namespace engine
