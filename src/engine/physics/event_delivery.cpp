#include "engine/behaviour.h"
#include "engine/entity.h"
#include "engine/physics/box2d_glue.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <box2d/box2d.h>

// Contact events: recorded while Box2D steps, delivered to the behaviours of both sides after it.

namespace engine {

using glue::b2;
using glue::colliderOf;
using glue::vec;

PhysicsWorld::Contacts::iterator PhysicsWorld::findContact(const PairKey& key) {
    auto keyBefore = [](const Contacts::value_type& kv, const PairKey& k) { return kv.first < k; };
    const auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key, keyBefore);
    return it != contacts_.end() && it->first == key ? it : contacts_.end();
}

PhysicsWorld::ContactPair& PhysicsWorld::contactAt(const PairKey& key) {
    auto keyBefore = [](const Contacts::value_type& kv, const PairKey& k) { return kv.first < k; };
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key, keyBefore);
    if (it == contacts_.end() || it->first != key) it = contacts_.emplace(it, key, ContactPair{});
    return it->second;
}

void PhysicsWorld::contactBegan(Collider* a, Collider* b, ContactPoints pts) {
    if (b->serial() < a->serial()) {
        std::swap(a, b);
        for (auto& p : pts)
            p.normal = -p.normal;
    }
    auto& pair = contactAt({a->serial(), b->serial()});
    pair.a = a;
    pair.b = b;
    if (pair.touching++ == 0) {
        pair.enteredStep = stepCount_;
        events_.push_back({Kind::CollisionEnter, a, b, a->lifetime(), b->lifetime(), std::move(pts)});
    }
}

void PhysicsWorld::contactEnded(Collider* a, Collider* b) {
    if (b->serial() < a->serial()) std::swap(a, b);
    auto it = findContact({a->serial(), b->serial()});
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
        auto it = findContact({a->serial(), b->serial()});
        if (it == contacts_.end()) continue;
        ContactPair& pair = it->second;
        if (pair.enteredStep == stepCount_ || pair.stayStep == stepCount_) continue;
        pair.stayStep = stepCount_;
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        ContactPoints pts;
        core::Vec2 n = flip ? -vec(wm.normal) : vec(wm.normal);
        for (int i = 0; i < ct->GetManifold()->pointCount; ++i)
            pts.push_back({vec(wm.points[i]), n});
        events_.push_back({Kind::CollisionStay, a, b, a->lifetime(), b->lifetime(), std::move(pts)});
    }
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
    // Events raised while these are heard wait for the next delivery. The buffer is the kept one
    // unless a behaviour hearing an event asks for a delivery itself.
    std::vector<Event> own;
    std::vector<Event>& events = scratch_.delivering.empty() ? scratch_.delivering : own;
    events.swap(events_);
    for (const Event& e : events) {
        // Events about removed colliders are dropped: there is nobody to tell or nothing to name.
        if (!e.la || !e.la->alive || !e.lb || !e.lb->alive) continue;
        deliver(e, true);
        if (!e.la->alive || !e.lb->alive) continue;
        deliver(e, false);
    }
    events.clear();
}

} // namespace engine
