#include "engine/physics/collider.h"

#include "engine/entity.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"

#include <box2d/box2d.h>

namespace engine {

namespace {
std::uint64_t nextSerial() {
    // Serials only order events; a plain counter shared by all worlds is enough.
    static std::uint64_t counter = 0;
    return ++counter;
}
} // namespace

Collider::Collider() : serial_(nextSerial()) {}

RigidBody* Collider::attachedRigidbody() const {
    return entity().getComponentInParent<RigidBody>();
}

void Collider::rebuild() {
    needsBuild_ = true;
    scene().physics().needSync();
}

void Collider::setTrigger(bool on) {
    if (on == isTrigger) return;
    isTrigger = on;
    needsBuild_ = true;
    scene().physics().needSync();
}

void Collider::setMaterial(PhysicsMaterial m) {
    material = m;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
}

bool Collider::overlapPoint(core::Vec2 w) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({w.x, w.y})) return true;
    return false;
}

void Collider::activated() {
    if (ownBody_)
        ownBody_->SetEnabled(true);
    else
        needsBuild_ = true;
    poseDirty_ = true;
    scene().physics().needSync();
}

void Collider::deactivated() {
    if (ownBody_)
        ownBody_->SetEnabled(false);
    else if (!fixtures_.empty())
        scene().physics().destroyFixtures(*this);
}

void Collider::transformChanged() {
    // A collider riding on a body of an ancestor moves with that body; only its scale matters.
    poseDirty_ = true;
    checkScale_ = true;
    scene().physics().needSync();
}

void Collider::removing() {
    scene().physics().destroyFixtures(*this);
    needsBuild_ = false;
}

std::vector<Collider::Shape> CircleCollider::shapes() const {
    Shape s;
    s.circle = true;
    s.radius = radius;
    return {s};
}

std::vector<Collider::Shape> BoxCollider::shapes() const {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    Shape s;
    s.outline = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    return {s};
}

void PolygonCollider::setPath(size_t index, Outline points) {
    if (paths.size() <= index) paths.resize(index + 1);
    paths[index] = std::move(points);
    rebuild();
}

std::vector<Collider::Shape> PolygonCollider::shapes() const {
    std::vector<Shape> out;
    for (const Outline& p : paths) {
        Shape s;
        s.outline = p;
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace engine
