#include "engine/physics/physics_world.h"

#include "core/log.h"
#include "engine/behaviour.h"
#include "engine/entity.h"
#include "engine/limits.h"
#include "engine/physics/angles.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
b2Vec2 b2(core::Vec2 v) {
    return {v.x, v.y};
}
core::Vec2 vec(b2Vec2 v) {
    return {v.x, v.y};
}
Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Box2D asserts on numbers that are not finite and loses all precision far out. A pose beyond
// limits::kMaxWorldCoordinate is logged and held at the edge instead (one that is not a number at
// all, at 0).
b2Vec2 safePosition(core::Vec3 p, const Entity& e) {
    const auto hold = [](float v) {
        return std::isnan(v) ? 0.0f
                             : std::clamp(v, -limits::kMaxWorldCoordinate, limits::kMaxWorldCoordinate);
    };
    const b2Vec2 out{hold(p.x), hold(p.y)};
    if (out.x != p.x || out.y != p.y)
        core::log::error("'" + e.name() + "' is at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                         "), beyond what the physics holds; its body stays at (" + std::to_string(out.x) +
                         ", " + std::to_string(out.y) + ")");
    return out;
}
float safeAngle(float degrees) {
    return std::isfinite(degrees) ? degrees * kRad : 0.0f;
}
bool finitePoint(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= limits::kMaxWorldCoordinate &&
           std::fabs(v.y) <= limits::kMaxWorldCoordinate;
}
} // namespace

// Records Box2D's contact callbacks; nothing is changed inside them.
struct PhysicsWorld::Recorder : b2ContactListener {
    PhysicsWorld& w;
    explicit Recorder(PhysicsWorld& world) : w(world) {}
    void BeginContact(b2Contact* contact) override {
        Collider* a = colliderOf(contact->GetFixtureA());
        Collider* b = colliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        std::vector<ContactPoint> pts;
        int n = contact->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i)
            pts.push_back({vec(wm.points[i]), vec(wm.normal)});
        w.contactBegan(a, b, std::move(pts));
    }
    void EndContact(b2Contact* contact) override {
        Collider* a = colliderOf(contact->GetFixtureA());
        Collider* b = colliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        w.contactEnded(a, b);
    }
};

// The layer matrix decides which solid pairs touch; sensors never make Box2D contacts.
struct PhysicsWorld::Filter : b2ContactFilter {
    const LayerMatrix& layers;
    explicit Filter(const LayerMatrix& l) : layers(l) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (fa->IsSensor() || fb->IsSensor()) return false;
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        if (!a || !b) return true;
        return layers.collides(a->builtLayer_, b->builtLayer_);
    }
};

// Box2D removes a body's fixtures and joints with it; the components hear of it here.
struct PhysicsWorld::Goodbye : b2DestructionListener {
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer)) {
            j->joint_ = nullptr;
            j->needsBuild_ = true;
        }
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider* c = colliderOf(fixture)) {
            std::erase(c->fixtures_, fixture);
            c->needsBuild_ = true;
        }
    }
};

PhysicsWorld::PhysicsWorld(Scene& scene, const LayerMatrix& layers)
    : scene_(scene), layers_(layers), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      recorder_(std::make_unique<Recorder>(*this)), goodbye_(std::make_unique<Goodbye>()),
      filter_(std::make_unique<Filter>(layers)) {
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(filter_.get());
    world_->SetDestructionListener(goodbye_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (never in practice) must not point into it.
    for (RigidBody* rb : bodies_)
        rb->body_ = nullptr;
    for (Collider* c : colliders_) {
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
    }
    for (HingeJoint* j : joints_)
        j->joint_ = nullptr;
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_->SetContactFilter(nullptr);
}

core::Vec2 PhysicsWorld::gravity() const {
    return vec(world_->GetGravity());
}
void PhysicsWorld::setGravity(core::Vec2 g) {
    world_->SetGravity(b2(g));
}

size_t PhysicsWorld::bodyCount() const {
    return static_cast<size_t>(world_->GetBodyCount());
}

b2Body* PhysicsWorld::groundBody() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

void PhysicsWorld::componentAdded(Component& c) {
    if (c.hooks() & kHookCollisionStay) ++stayListeners_;
    if (auto* rb = dynamic_cast<RigidBody*>(&c)) bodies_.push_back(rb);
    if (auto* col = dynamic_cast<Collider*>(&c)) colliders_.push_back(col);
    if (auto* j = dynamic_cast<HingeJoint*>(&c)) joints_.push_back(j);
}

void PhysicsWorld::forget(Component& c) {
    if (auto* rb = dynamic_cast<RigidBody*>(&c)) {
        if (rb->body_) world_->DestroyBody(rb->body_);
        rb->body_ = nullptr;
        std::erase(bodies_, rb);
    }
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        destroyFixtures(*col);
        std::erase(colliders_, col);
        std::erase_if(triggers_, [col](const TriggerPair& p) { return p.a == col || p.b == col; });
        std::erase_if(contacts_, [col](auto& kv) { return kv.second.a == col || kv.second.b == col; });
        for (auto& e : events_) {
            if (e.a == col) e.la.reset();
            if (e.b == col) e.lb.reset();
        }
    }
    if (auto* j = dynamic_cast<HingeJoint*>(&c)) {
        j->destroyJoint();
        std::erase(joints_, j);
    }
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
    // Colliders that were built on their own static bodies now belong to this body.
    for (Collider* c : colliders_)
        if (c->attachedRigidbody() == &rb && c->builtOn_ != &rb) c->needsBuild_ = true;
    return rb.body_;
}

void PhysicsWorld::destroyFixtures(Collider& c) {
    for (b2Fixture* f : c.fixtures_)
        f->GetBody()->DestroyFixture(f);
    if (c.builtOn_ && !c.fixtures_.empty()) c.builtOn_->massDirty_ = true;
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

void PhysicsWorld::syncBefore() {
    // Teleports first: a collider built below maps its shapes into its body's current pose.
    for (RigidBody* rb : bodies_) {
        if (!rb->body_ || !rb->poseDirty_) continue;
        const Transform& t = rb->entity().transform();
        rb->body_->SetTransform(safePosition(t.position(), rb->entity()), safeAngle(t.rotation()));
        rb->body_->SetAwake(true);
        rb->poseDirty_ = false;
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        // Scale and layer can only have changed when the entity told us it changed.
        if (c.checkScale_) {
            c.checkScale_ = false;
            if (!c.fixtures_.empty() && c.entity().transform().lossyScale() != c.builtScale_)
                c.needsBuild_ = true;
            if (!c.fixtures_.empty() && c.entity().layer() != c.builtLayer_) {
                c.builtLayer_ = c.entity().layer();
                for (b2Fixture* f : c.fixtures_)
                    f->Refilter();
            }
        }
        if (c.needsBuild_ && c.isActiveAndEnabled()) buildCollider(c);
        if (c.poseDirty_ && c.ownBody_) {
            const Transform& t = c.entity().transform();
            c.ownBody_->SetTransform(safePosition(t.position(), c.entity()), safeAngle(t.rotation()));
        }
        c.poseDirty_ = false;
    }
    for (RigidBody* rb : bodies_) {
        if (!rb->body_) {
            if (rb->isActiveAndEnabled()) bodyFor(*rb);
            continue;
        }
        if (rb->massDirty_) updateMass(*rb);
    }
    for (HingeJoint* j : joints_)
        if (j->needsBuild_ && j->isActiveAndEnabled()) buildJoint(*j);
}

void PhysicsWorld::writeBack() {
    // A body under another moving body (the ball a swinging thruster holds) writes its own pose
    // first; its ancestor's pose then carries it, and the next sync teleports it there. Written the
    // other way round, the child's stale pose would undo the carry, and which way it went would
    // hang on which body was made first.
    auto& order = writeOrder_;
    order.clear();
    for (RigidBody* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
        int depth = 0;
        for (const Entity* e = rb->entity().parent(); e; e = e->parent())
            ++depth;
        order.emplace_back(depth, rb);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& l, const auto& r) { return l.first > r.first; });
    for (const auto& [depth, rb] : order) {
        b2Body* body = rb->body_;
        Transform& t = rb->entity().transform();
        b2Vec2 p = body->GetPosition();
        float deg = body->GetAngle() / kRad;
        core::Vec3 old = t.position();
        if (old.x == p.x && old.y == p.y && t.rotation() == deg) continue;
        rb->writingBack_ = true;
        t.setRotation(deg);
        t.setPosition({p.x, p.y, old.z});
        rb->writingBack_ = false;
    }
}

void PhysicsWorld::findTriggers() {
    // Every pair needs a side on a dynamic or kinematic body, so the queries start only from moving
    // colliders: a moving trigger looks for anything it meets, a moving solid for static triggers
    // (moving triggers find it themselves). A stage strewn with static coins then costs one query
    // per moving collider, however many coins there are. The body type comes from the fixture, so
    // no component is looked up per pair.
    std::vector<Collider*> sources;
    bool staticTriggers = false;
    for (Collider* c : colliders_) {
        if (c->fixtures_.empty() || !c->isActiveAndEnabled()) continue;
        const b2Body* body = c->fixtures_.front()->GetBody(); // a collider's fixtures share one body
        if (!body->IsEnabled()) continue;
        if (body->GetType() == b2_staticBody)
            staticTriggers = staticTriggers || c->isTrigger;
        else
            sources.push_back(c);
    }
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* g) override {
            found.push_back(g);
            return true;
        }
    } q;
    std::vector<TriggerPair> now;
    for (Collider* c : sources) {
        if (!c->isTrigger && !staticTriggers) continue;
        for (b2Fixture* f : c->fixtures_) {
            q.found.clear();
            // Static fixtures' cached boxes are not refreshed when the origin shifts, so every
            // query box comes from the shape where its body is now.
            const b2Shape* shape = f->GetShape();
            const b2Transform& xf = f->GetBody()->GetTransform();
            for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                b2AABB box;
                shape->ComputeAABB(&box, xf, child);
                world_->QueryAABB(&q, box);
            }
            for (b2Fixture* g : q.found) {
                if (g->GetBody() == f->GetBody()) continue;
                Collider* d = colliderOf(g);
                if (!d || d == c || !d->isActiveAndEnabled()) continue;
                // A moving solid takes static triggers only: moving ones find it from their side.
                if (!c->isTrigger && (!d->isTrigger || g->GetBody()->GetType() != b2_staticBody)) continue;
                if (!layers_.collides(c->entity().layer(), d->entity().layer())) continue;
                if (!b2TestOverlap(shape, 0, g->GetShape(), 0, xf, g->GetBody()->GetTransform())) continue;
                Collider* a = c->serial() < d->serial() ? c : d;
                Collider* b = a == c ? d : c;
                now.push_back({a, b, {a->serial(), b->serial()}});
            }
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    // Leaves first, then entries, each in a fixed order.
    std::vector<TriggerPair> gone, fresh;
    std::set_difference(triggers_.begin(), triggers_.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), triggers_.begin(), triggers_.end(),
                        std::back_inserter(fresh));
    for (auto& p : gone)
        events_.push_back({Kind::TriggerExit, p.a, p.b, p.a->lifetime(), p.b->lifetime(), {}});
    for (auto& p : fresh)
        events_.push_back({Kind::TriggerEnter, p.a, p.b, p.a->lifetime(), p.b->lifetime(), {}});
    triggers_ = std::move(now);
}

void PhysicsWorld::contactBegan(Collider* a, Collider* b, std::vector<ContactPoint> pts) {
    if (b->serial() < a->serial()) {
        std::swap(a, b);
        for (auto& p : pts)
            p.normal = -p.normal;
    }
    auto& pair = contacts_[{a->serial(), b->serial()}];
    pair.a = a;
    pair.b = b;
    if (pair.touching++ == 0) {
        pair.enteredStep = stepCount_;
        events_.push_back({Kind::CollisionEnter, a, b, a->lifetime(), b->lifetime(), std::move(pts)});
    }
}

void PhysicsWorld::contactEnded(Collider* a, Collider* b) {
    if (b->serial() < a->serial()) std::swap(a, b);
    auto it = contacts_.find({a->serial(), b->serial()});
    if (it == contacts_.end()) return;
    if (--it->second.touching <= 0) {
        contacts_.erase(it);
        events_.push_back({Kind::CollisionExit, a, b, a->lifetime(), b->lifetime(), {}});
    }
}

namespace {
// Whether any behaviour on the collider's entity, or on its body's entity, implements a hook.
bool heard(const Collider& c, unsigned bit) {
    if (c.entity().hookMask() & bit) return true;
    const RigidBody* rb = c.builtOn();
    return rb && &rb->entity() != &c.entity() && (rb->entity().hookMask() & bit);
}
} // namespace

void PhysicsWorld::recordStays() {
    if (stayListeners_ == 0) return; // nobody in this world listens for stays
    for (b2Contact* ct = world_->GetContactList(); ct; ct = ct->GetNext()) {
        if (!ct->IsTouching() || !ct->IsEnabled()) continue;
        // A pair at rest (neither body awake) is not simulated and hears no stays until it wakes.
        if (!ct->GetFixtureA()->GetBody()->IsAwake() && !ct->GetFixtureB()->GetBody()->IsAwake()) continue;
        Collider* a = colliderOf(ct->GetFixtureA());
        Collider* b = colliderOf(ct->GetFixtureB());
        if (!a || !b || a == b) continue;
        // Nobody listens for stays on most pairs (a resting pile): skip them before any lookup.
        if (!heard(*a, kHookCollisionStay) && !heard(*b, kHookCollisionStay)) continue;
        bool flip = b->serial() < a->serial();
        if (flip) std::swap(a, b);
        auto it = contacts_.find({a->serial(), b->serial()});
        if (it == contacts_.end()) continue;
        ContactPair& pair = it->second;
        if (pair.enteredStep == stepCount_ || pair.stayStep == stepCount_) continue;
        pair.stayStep = stepCount_;
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        std::vector<ContactPoint> pts;
        core::Vec2 n = flip ? -vec(wm.normal) : vec(wm.normal);
        for (int i = 0; i < ct->GetManifold()->pointCount; ++i)
            pts.push_back({vec(wm.points[i]), n});
        events_.push_back({Kind::CollisionStay, a, b, a->lifetime(), b->lifetime(), std::move(pts)});
    }
}

void PhysicsWorld::step(float dt) {
    ++stepCount_;
    syncBefore();
    world_->Step(dt, 8, 3);
    writeBack();
    // Triggers are matched after the step, on the poses the step produced; their events come first.
    std::vector<Event> stepEvents = std::move(events_);
    events_.clear();
    findTriggers();
    recordStays();
    // Order: trigger leaves and entries, then contact entries and exits (those caused by
    // removals and switches between steps come first), then stays.
    std::vector<Event> ordered;
    ordered.reserve(stepEvents.size() + events_.size());
    auto isStay = [](const Event& e) { return e.kind == Kind::CollisionStay; };
    for (auto& e : events_)
        if (e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerExit) ordered.push_back(std::move(e));
    for (auto& e : stepEvents)
        ordered.push_back(std::move(e));
    for (auto& e : events_)
        if (isStay(e)) ordered.push_back(std::move(e));
    events_ = std::move(ordered);
}

void PhysicsWorld::deliver(const Event& e, bool sideA) {
    Collider* self = sideA ? e.a : e.b;
    Collider* other = sideA ? e.b : e.a;
    const unsigned need = e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerExit ? kHookTrigger
                          : e.kind == Kind::CollisionStay                             ? kHookCollisionStay
                                                                                      : kHookCollision;
    if (!heard(*self, need)) return;
    Entity* targets[2] = {&self->entity(), nullptr};
    if (RigidBody* rb = self->builtOn(); rb && &rb->entity() != targets[0]) targets[1] = &rb->entity();

    Collision col;
    if (e.kind != Kind::TriggerEnter && e.kind != Kind::TriggerExit) {
        col.collider = other;
        col.otherCollider = self;
        col.entity = &other->entity();
        col.rigidbody = other->attachedRigidbody();
        // Stored normals point from a toward b; each side hears them pointing toward itself.
        for (const auto& p : e.points)
            col.contacts.push_back({p.point, sideA ? -p.normal : p.normal});
        core::Vec2 at = col.contacts.empty() ? core::Vec2{} : col.contacts[0].point;
        auto velocityAt = [&](Collider* c) {
            RigidBody* rb = c->attachedRigidbody();
            if (!rb || !rb->body()) return core::Vec2{};
            return vec(rb->body()->GetLinearVelocityFromWorldPoint(b2(at)));
        };
        col.relativeVelocity = velocityAt(other) - velocityAt(self);
    }
    for (Entity* target : targets) {
        if (!target || !target->activeInHierarchy() || !(target->hookMask() & need)) continue;
        auto& comps = target->components();
        const size_t n = comps.size();
        for (size_t i = 0; i < n; ++i) {
            auto* b = dynamic_cast<Behaviour*>(comps[i].get());
            if (!b || !b->isActiveAndEnabled()) continue;
            if (!(sideA ? e.lb : e.la) || !(sideA ? e.lb : e.la)->alive) return; // the other side went
            switch (e.kind) {
            case Kind::TriggerEnter:
                b->onTriggerEnter(*other);
                break;
            case Kind::TriggerExit:
                b->onTriggerExit(*other);
                break;
            case Kind::CollisionEnter:
                b->onCollisionEnter(col);
                break;
            case Kind::CollisionStay:
                b->onCollisionStay(col);
                break;
            case Kind::CollisionExit:
                b->onCollisionExit(col);
                break;
            }
        }
    }
}

void PhysicsWorld::deliverEvents() {
    std::vector<Event> events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        // Events about removed colliders are dropped: there is nobody to tell or nothing to name.
        if (!e.la || !e.la->alive || !e.lb || !e.lb->alive) continue;
        deliver(e, true);
        if (!e.la->alive || !e.lb->alive) continue;
        deliver(e, false);
    }
}

void PhysicsWorld::shiftOrigin(core::Vec3 shift) {
    world_->ShiftOrigin({shift.x, shift.y});
    for (Entity* root : scene_.roots()) {
        if (!root->activeInHierarchy()) continue;
        root->transform().setPosition(root->transform().position() - shift);
    }
    // Bodies already moved with the origin: no teleport needed where the pose agrees.
    for (RigidBody* rb : bodies_) {
        if (!rb->body_) continue;
        if (!rb->isActiveAndEnabled()) {
            rb->poseDirty_ = true; // inactive roots stayed put; their bodies must follow them back
            continue;
        }
        core::Vec3 p = rb->entity().transform().position();
        b2Vec2 bp = rb->body_->GetPosition();
        if (std::fabs(p.x - bp.x) < 1e-4f && std::fabs(p.y - bp.y) < 1e-4f) rb->poseDirty_ = false;
    }
    for (Collider* c : colliders_) {
        if (!c->ownBody_) continue;
        if (!c->isActiveAndEnabled()) {
            c->poseDirty_ = true;
            continue;
        }
        core::Vec3 p = c->entity().transform().position();
        b2Vec2 bp = c->ownBody_->GetPosition();
        if (std::fabs(p.x - bp.x) < 1e-4f && std::fabs(p.y - bp.y) < 1e-4f) c->poseDirty_ = false;
    }
}

std::vector<Collider*> PhysicsWorld::overlapPoint(core::Vec2 point) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_)
        if (c->isActiveAndEnabled() && c->overlapPoint(point)) out.push_back(c);
    return out;
}

} // namespace engine
