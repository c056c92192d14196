#include "engine/transform.h"

#include "core/trig.h"
#include "engine/entity.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
const Transform* parentOf(const Entity& e) {
    return e.parent() ? &e.parent()->transform() : nullptr;
}
} // namespace

core::Vec2 rotateDegrees(core::Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float a = degrees * kDegToRad;
    const float c = core::cos(a), s = core::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void Transform::setLocalPosition(core::Vec3 p) {
    position_ = p;
    owner_.transformChanged();
}

void Transform::setLocalRotation(float degrees) {
    rotation_ = degrees;
    owner_.transformChanged();
}

void Transform::setLocalScale(core::Vec3 s) {
    scale_ = s;
    owner_.transformChanged();
}

core::Vec3 Transform::lossyScale() const {
    const Transform* p = parentOf(owner_);
    if (!p) return scale_;
    core::Vec3 ps = p->lossyScale();
    return {ps.x * scale_.x, ps.y * scale_.y, ps.z * scale_.z};
}

bool Transform::mirrored() const {
    core::Vec3 s = lossyScale();
    return s.x * s.y < 0.0f;
}

float Transform::rotation() const {
    const Transform* p = parentOf(owner_);
    if (!p) return rotation_;
    return p->mirrored() ? p->rotation() - rotation_ : p->rotation() + rotation_;
}

core::Vec2 Transform::transformVector(core::Vec2 local) const {
    core::Vec3 s = lossyScale();
    // Rotation about z, then the signed scale; the mirror is carried by the scale's sign.
    return rotateDegrees({local.x * s.x, local.y * s.y}, rotation());
}

core::Vec2 Transform::transformPoint(core::Vec2 local) const {
    core::Vec3 p = position();
    return core::Vec2{p.x, p.y} + transformVector(local);
}

core::Vec2 Transform::inverseTransformPoint(core::Vec2 world) const {
    core::Vec3 p = position();
    core::Vec3 s = lossyScale();
    core::Vec2 d = rotateDegrees(world - core::Vec2{p.x, p.y}, -rotation());
    return {s.x != 0.0f ? d.x / s.x : 0.0f, s.y != 0.0f ? d.y / s.y : 0.0f};
}

core::Vec3 Transform::position() const {
    const Transform* p = parentOf(owner_);
    if (!p) return position_;
    core::Vec2 xy = p->transformPoint({position_.x, position_.y});
    return {xy.x, xy.y, p->position().z + position_.z * p->lossyScale().z};
}

void Transform::setPosition(core::Vec3 world) {
    const Transform* p = parentOf(owner_);
    if (!p) {
        setLocalPosition(world);
        return;
    }
    core::Vec2 xy = p->inverseTransformPoint({world.x, world.y});
    float sz = p->lossyScale().z;
    float z = sz != 0.0f ? (world.z - p->position().z) / sz : 0.0f;
    setLocalPosition({xy.x, xy.y, z});
}

void Transform::setRotation(float degrees) {
    const Transform* p = parentOf(owner_);
    if (!p) {
        setLocalRotation(degrees);
        return;
    }
    setLocalRotation(p->mirrored() ? p->rotation() - degrees : degrees - p->rotation());
}

core::Vec2 Transform::up() const {
    return rotateDegrees({0.0f, 1.0f}, rotation());
}
core::Vec2 Transform::right() const {
    return rotateDegrees({1.0f, 0.0f}, rotation());
}

} // namespace engine
