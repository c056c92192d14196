#include "engine/physics/box2d_glue.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <iterator>

// Trigger matching: which trigger pairs overlap after a step, and the entries and leaves since the
// last one.

namespace engine {

using glue::colliderOf;

void PhysicsWorld::findTriggers() {
    // Every pair needs a side on a dynamic or kinematic body, so the queries start only from moving
    // colliders: a moving trigger looks for anything it meets, a moving solid for static triggers
    // (moving triggers find it themselves). A stage strewn with static coins then costs one query
    // per moving collider, however many coins there are. The body type comes from the fixture, so
    // no component is looked up per pair. Every buffer is kept from step to step.
    // No trigger anywhere (a pile of crates) and none overlapping before: nothing can enter or
    // leave, which one look at each collider tells.
    if (triggers_.empty() &&
        std::none_of(colliders_.begin(), colliders_.end(), [](const Collider* c) { return c->isTrigger; }))
        return;
    std::vector<Collider*>& sources = scratch_.sources;
    sources.clear();
    bool staticTriggers = false;
    for (Collider* c : colliders_) {
        if (c->fixtures_.empty() || !c->isActiveAndEnabled()) continue;
        const b2Body* body = c->fixtures_.front()->GetBody(); // a collider's fixtures share one body
        if (!body->IsEnabled()) continue;
        if (body->GetType() == b2_staticBody) {
            staticTriggers = staticTriggers || c->isTrigger;
        } else {
            sources.push_back(c);
        }
    }
    struct Query : b2QueryCallback {
        explicit Query(std::vector<b2Fixture*>& into) : found(into) {}
        std::vector<b2Fixture*>& found;
        bool ReportFixture(b2Fixture* g) override {
            found.push_back(g);
            return true;
        }
    } q(scratch_.found);
    std::vector<TriggerPair>& now = scratch_.now;
    now.clear();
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
    std::vector<TriggerPair>& gone = scratch_.gone;
    std::vector<TriggerPair>& fresh = scratch_.fresh;
    gone.clear();
    fresh.clear();
    std::set_difference(triggers_.begin(), triggers_.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), triggers_.begin(), triggers_.end(),
                        std::back_inserter(fresh));
    for (auto& p : gone)
        events_.push_back({Kind::TriggerExit, p.a, p.b, p.a->lifetime(), p.b->lifetime(), {}});
    for (auto& p : fresh)
        events_.push_back({Kind::TriggerEnter, p.a, p.b, p.a->lifetime(), p.b->lifetime(), {}});
    triggers_.swap(now);
}

} // namespace engine
