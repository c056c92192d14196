#include "engine/physics/physics_world.h"

#include "engine/behaviour.h"
#include "engine/entity.h"
#include "engine/physics/angles.h"
#include "engine/physics/box2d_glue.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace engine {

using glue::b2;
using glue::colliderOf;
using glue::safeAngle;
using glue::safePosition;
using glue::vec;

// Records Box2D's contact callbacks; nothing is changed inside them.
static_assert(ContactPoints::kMost >= b2_maxManifoldPoints, "a contact's points all fit");

struct PhysicsWorld::Recorder : b2ContactListener {
    PhysicsWorld& w;
    explicit Recorder(PhysicsWorld& world) : w(world) {}
    void BeginContact(b2Contact* contact) override {
        Collider* a = colliderOf(contact->GetFixtureA());
        Collider* b = colliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        ContactPoints pts;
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
    explicit Goodbye(PhysicsWorld& w) : world(w) {}
    PhysicsWorld& world;
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer)) {
            j->joint_ = nullptr;
            j->needsBuild_ = true;
            world.syncNeeded_ = true;
        }
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider* c = colliderOf(fixture)) {
            std::erase(c->fixtures_, fixture);
            c->needsBuild_ = true;
            world.syncNeeded_ = true;
        }
    }
};

PhysicsWorld::PhysicsWorld(Scene& scene, const LayerMatrix& layers)
    : scene_(scene), layers_(layers), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      recorder_(std::make_unique<Recorder>(*this)), goodbye_(std::make_unique<Goodbye>(*this)),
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

void PhysicsWorld::componentAdded(Component& c) {
    syncNeeded_ = true;
    if (c.hooks() & kHookCollisionStay) ++stayListeners_;
    if (auto* rb = dynamic_cast<RigidBody*>(&c)) {
        rb->joined_ = ++bodiesJoined_;
        bodies_.push_back(rb);
    }
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        colliders_.push_back(col);
        roomForPairs();
    }
    if (auto* j = dynamic_cast<HingeJoint*>(&c)) joints_.push_back(j);
}

namespace {
// Grows a buffer's room to at least n, at least doubling it, so a stage of many colliders coming
// in one by one reallocates a few times only.
template <class T> void keepRoom(std::vector<T>& v, size_t n) {
    if (v.capacity() < n) v.reserve(std::max(n, 2 * v.capacity()));
}
} // namespace

void PhysicsWorld::roomForPairs() {
    // Trigger matching's buffers, the touching pairs and the event lists are sized as colliders
    // come in (a stage placed, a gadget spawned), so that a step in play finds them big enough.
    const size_t n = colliders_.size();
    keepRoom(scratch_.sources, n);
    keepRoom(scratch_.found, 2 * n);
    for (auto* v : {&scratch_.now, &scratch_.gone, &scratch_.fresh, &triggers_})
        keepRoom(*v, n);
    keepRoom(contacts_, n);
    // Not the delivering list: a behaviour hearing an event may add colliders while it is walked.
    for (auto* v : {&events_, &scratch_.stepEvents, &scratch_.ordered})
        keepRoom(*v, n);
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

void PhysicsWorld::syncBefore() {
    // A settled world (a resting pile) has nothing to sync: three walks over every component spared.
    if (!syncNeeded_) return;
    // Raised again by whatever this sync changes that only the next one handles.
    syncNeeded_ = false;
    bool waiting = false;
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
            syncNeeded_ = true;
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
        waiting = waiting || c.needsBuild_;
    }
    for (RigidBody* rb : bodies_) {
        if (!rb->body_) {
            if (rb->isActiveAndEnabled()) bodyFor(*rb);
            waiting = waiting || !rb->body_;
            continue;
        }
        if (rb->massDirty_) updateMass(*rb);
        waiting = waiting || rb->massDirty_;
    }
    for (HingeJoint* j : joints_) {
        if (j->needsBuild_ && j->isActiveAndEnabled()) buildJoint(*j);
        waiting = waiting || j->needsBuild_;
    }
    if (waiting) syncNeeded_ = true;
}

void PhysicsWorld::writeBack() {
    // A body under another moving body (the ball a swinging thruster holds) writes its own pose
    // first; its ancestor's pose then carries it, and the next sync teleports it there. Written the
    // other way round, the child's stale pose would undo the carry, and which way it went would
    // hang on which body was made first.
    // Box2D's own list, which its step has just walked, finds the awake bodies without a look at
    // the components of sleeping ones; only a rigid body's body names its component.
    auto& order = writeOrder_;
    order.clear();
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
        auto* rb = reinterpret_cast<RigidBody*>(body->GetUserData().pointer);
        if (!rb || rb->body_ != body) continue;
        int depth = 0;
        for (const Entity* e = rb->entity().parent(); e; e = e->parent())
            ++depth;
        order.push_back({depth, rb->joined_, rb});
    }
    // Ties keep the order bodies came in; std::sort with that as a tie-break needs no buffer.
    std::sort(order.begin(), order.end(), [](const Written& l, const Written& r) {
        return l.depth != r.depth ? l.depth > r.depth : l.joined < r.joined;
    });
    for (const Written& w : order) {
        RigidBody* rb = w.body;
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

void PhysicsWorld::step(float dt) {
    ++stepCount_;
    syncBefore();
    world_->Step(dt, 8, 3);
    writeBack();
    // Triggers are matched after the step, on the poses the step produced; their events come first.
    std::vector<Event>& stepEvents = scratch_.stepEvents;
    stepEvents.clear();
    stepEvents.swap(events_);
    findTriggers();
    recordStays();
    // Order: trigger leaves and entries, then contact entries and exits (those caused by
    // removals and switches between steps come first), then stays.
    std::vector<Event>& ordered = scratch_.ordered;
    ordered.clear();
    ordered.reserve(stepEvents.size() + events_.size());
    auto isStay = [](const Event& e) { return e.kind == Kind::CollisionStay; };
    for (auto& e : events_)
        if (e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerExit) ordered.push_back(std::move(e));
    for (auto& e : stepEvents)
        ordered.push_back(std::move(e));
    for (auto& e : events_)
        if (isStay(e)) ordered.push_back(std::move(e));
    events_.swap(ordered);
    ordered.clear();
    stepEvents.clear();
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
            syncNeeded_ = true;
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
            syncNeeded_ = true;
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
