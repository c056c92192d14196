#include "core/log.h"
#include "engine/entity.h"
#include "engine/limits.h"
#include "engine/physics/angles.h"
#include "engine/physics/box2d_glue.h"
#include "engine/physics/collider.h"
#include "engine/physics/convex.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

// Building the Box2D side of the physics components: bodies, fixtures from collider shapes, mass,
// joints.

namespace engine {

using glue::b2;
using glue::finitePoint;
using glue::safeAngle;
using glue::safePosition;
using glue::vec;

b2Body* PhysicsWorld::groundBody() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

b2Body* PhysicsWorld::bodyFor(RigidBody& rb) {
    if (rb.body_) return rb.body_;
    const Transform& t = rb.entity().transform();
    b2BodyDef def;
    def.type = rb.bodyType == BodyType::Dynamic     ? b2_dynamicBody
               : rb.bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                    : b2_staticBody;
    def.position = safePosition(t.position(), rb.entity());
    def.angle = safeAngle(t.rotation());
    def.gravityScale = rb.gravityScale;
    // Box2D asserts on negative damping; code may set any number.
    def.linearDamping = rb.linearDamping > 0.0f ? std::min(rb.linearDamping, 1e6f) : 0.0f;
    def.angularDamping = rb.angularDamping > 0.0f ? std::min(rb.angularDamping, 1e6f) : 0.0f;
    def.fixedRotation = rb.fixedRotation;
    def.bullet = rb.continuous;
    def.enabled = rb.simulated_ && rb.isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.poseDirty_ = false;
    rb.massDirty_ = true;
    syncNeeded_ = true;
    // Colliders that were built on their own static bodies now belong to this body.
    for (Collider* c : colliders_)
        if (c->attachedRigidbody() == &rb && c->builtOn_ != &rb) c->needsBuild_ = true;
    return rb.body_;
}

void PhysicsWorld::destroyFixtures(Collider& c) {
    for (b2Fixture* f : c.fixtures_)
        f->GetBody()->DestroyFixture(f);
    if (c.builtOn_ && !c.fixtures_.empty()) {
        c.builtOn_->massDirty_ = true;
        syncNeeded_ = true;
    }
    c.fixtures_.clear();
    if (c.ownBody_) world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    c.builtOn_ = nullptr;
}

void PhysicsWorld::buildCollider(Collider& c) {
    destroyFixtures(c);
    c.needsBuild_ = false;
    c.poseDirty_ = false;
    c.checkScale_ = false;
    if (!c.isActiveAndEnabled()) return;
    const Transform& t = c.entity().transform();
    c.builtScale_ = t.lossyScale();

    RigidBody* rb = c.attachedRigidbody();
    b2Body* body;
    if (rb) {
        c.builtOn_ = rb; // before bodyFor, which marks colliders not yet on the body for a rebuild
        body = bodyFor(*rb);
        rb->massDirty_ = true;
        syncNeeded_ = true;
    } else {
        b2BodyDef def;
        def.position = safePosition(t.position(), c.entity());
        def.angle = safeAngle(t.rotation());
        def.userData.pointer = 0;
        body = c.ownBody_ = world_->CreateBody(&def);
    }
    // Collider space -> world (scale, mirror, rotation) -> the body's frame.
    const b2Transform bodyXf = body->GetTransform();
    auto toBody = [&](core::Vec2 local) {
        core::Vec2 world = t.transformPoint(local + c.offset);
        return b2MulT(bodyXf, b2Vec2(world.x, world.y));
    };
    const core::Vec3 s = c.builtScale_;
    const float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));

    b2FixtureDef fd;
    fd.friction = c.material.friction;
    fd.restitution = c.material.bounciness;
    fd.density = c.density;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Which pairs touch is decided by the layer matrix in the contact filter. Triggers are matched
    // by the engine itself (kinematic and static bodies included) and take no part in Box2D contacts.
    c.builtLayer_ = c.entity().layer();

    for (const Collider::Shape& shape : c.shapes()) {
        if (shape.circle) {
            b2CircleShape circle;
            circle.m_p = toBody(shape.center);
            circle.m_radius = shape.radius * radiusScale;
            if (!(circle.m_radius > 0.0f) || !finitePoint(circle.m_p) ||
                circle.m_radius > limits::kMaxWorldCoordinate) {
                if (circle.m_radius != 0.0f)
                    core::log::error("'" + c.entity().name() + "': a circle of radius " +
                                     std::to_string(circle.m_radius) + " is left out of the physics");
                continue;
            }
            fd.shape = &circle;
            c.fixtures_.push_back(body->CreateFixture(&fd));
            continue;
        }
        if (shape.outline.size() > limits::kMaxOutlinePoints) {
            core::log::error("'" + c.entity().name() + "': an outline of " +
                             std::to_string(shape.outline.size()) +
                             " points is left out of the physics (at most " +
                             std::to_string(limits::kMaxOutlinePoints) + ")");
            continue;
        }
        Outline mapped;
        mapped.reserve(shape.outline.size());
        bool finite = true;
        for (core::Vec2 p : shape.outline) {
            const b2Vec2 q = toBody(p);
            finite = finite && finitePoint(q);
            mapped.push_back(vec(q));
        }
        if (!finite) {
            core::log::error("'" + c.entity().name() +
                             "': an outline beyond what the physics holds is left out");
            continue;
        }
        for (const Outline& piece : convexPieces(mapped, b2_maxPolygonVertices)) {
            // Box2D welds points closer than half a linear slop; such pieces are too small to matter.
            bool usable = piece.size() >= 3 && signedArea(piece) > 1e-5f;
            for (size_t i = 0; i < piece.size() && usable; ++i)
                for (size_t j = i + 1; j < piece.size() && usable; ++j)
                    usable = (piece[i] - piece[j]).lengthSquared() > 0.003f * 0.003f;
            if (!usable) continue;
            b2Vec2 pts[b2_maxPolygonVertices];
            for (size_t i = 0; i < piece.size(); ++i)
                pts[i] = b2(piece[i]);
            b2PolygonShape poly;
            poly.Set(pts, static_cast<int32>(piece.size()));
            fd.shape = &poly;
            c.fixtures_.push_back(body->CreateFixture(&fd));
        }
    }
}

void PhysicsWorld::updateMass(RigidBody& rb) {
    rb.massDirty_ = false;
    b2Body* body = rb.body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    const float mass = rb.mass > 0.0f ? rb.mass : 1.0f;
    const float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0.0f) {
        const float factor = mass / md.mass;
        const float iCenter = md.I - md.mass * c2;
        md.I = iCenter * factor + mass * c2;
    } else {
        md.center = {0.0f, 0.0f};
        md.I = mass * 0.1f;
    }
    md.mass = mass;
    body->SetMassData(&md);
}

void PhysicsWorld::buildJoint(HingeJoint& j) {
    j.destroyJoint();
    j.needsBuild_ = false;
    if (!j.isActiveAndEnabled()) return;
    RigidBody* own = j.entity().getComponent<RigidBody>();
    if (!own) return;
    b2Body* bodyB = bodyFor(*own);
    b2Body* bodyA = nullptr;
    if (RigidBody* other = j.connectedBody.get()) {
        if (&other->scene() != &scene_) return;
        // Box2D cannot hold a body to itself (it stops the program); the joint is left out.
        if (other == own) {
            core::log::error("The hinge joint on '" + j.entity().name() +
                             "' names its own body as the connected one; it is left out");
            return;
        }
        bodyA = bodyFor(*other);
    } else {
        bodyA = groundBody();
    }
    core::Vec2 anchor = j.entity().transform().transformPoint(j.anchor);
    b2RevoluteJointDef def;
    def.Initialize(bodyA, bodyB, b2(anchor));
    JointAngleLimits l = j.limits_;
    def.enableLimit = j.useLimits;
    def.lowerAngle = std::min(l.min, l.max) * kRad;
    def.upperAngle = std::max(l.min, l.max) * kRad;
    def.enableMotor = j.useMotor;
    def.motorSpeed = j.motorSpeed * kRad;
    def.maxMotorTorque = j.maxMotorTorque;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
}

} // namespace engine
