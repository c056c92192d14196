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

void Transform::worldRotationScale(float& rotation, core::Vec3& scale) const {
    const Transform* p = parentOf(owner_);
    if (!p) {
        rotation = rotation_;
        scale = scale_;
        return;
    }
    float pr = 0.0f;
    core::Vec3 ps;
    p->worldRotationScale(pr, ps);
    rotation = ps.x * ps.y < 0.0f ? pr - rotation_ : pr + rotation_;
    scale = {ps.x * scale_.x, ps.y * scale_.y, ps.z * scale_.z};
}

void Transform::worldFrame(core::Vec3& position, float& rotation, core::Vec3& scale) const {
    const Transform* p = parentOf(owner_);
    if (!p) {
        position = position_;
        rotation = rotation_;
        scale = scale_;
        return;
    }
    core::Vec3 pp;
    float pr = 0.0f;
    core::Vec3 ps;
    p->worldFrame(pp, pr, ps);
    const core::Vec2 xy =
        core::Vec2{pp.x, pp.y} + rotateDegrees({position_.x * ps.x, position_.y * ps.y}, pr);
    position = {xy.x, xy.y, pp.z + position_.z * ps.z};
    rotation = ps.x * ps.y < 0.0f ? pr - rotation_ : pr + rotation_;
    scale = {ps.x * scale_.x, ps.y * scale_.y, ps.z * scale_.z};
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
    float r = 0.0f;
    core::Vec3 s;
    worldRotationScale(r, s);
    return r;
}

core::Vec2 Transform::transformVector(core::Vec2 local) const {
    float r = 0.0f;
    core::Vec3 s;
    worldRotationScale(r, s);
    // Rotation about z, then the signed scale; the mirror is carried by the scale's sign.
    return rotateDegrees({local.x * s.x, local.y * s.y}, r);
}

core::Vec2 Transform::transformPoint(core::Vec2 local) const {
    core::Vec3 p, s;
    float r = 0.0f;
    worldFrame(p, r, s);
    return core::Vec2{p.x, p.y} + rotateDegrees({local.x * s.x, local.y * s.y}, r);
}

core::Vec2 Transform::inverseTransformPoint(core::Vec2 world) const {
    core::Vec3 p, s;
    float r = 0.0f;
    worldFrame(p, r, s);
    core::Vec2 d = rotateDegrees(world - core::Vec2{p.x, p.y}, -r);
    return {s.x != 0.0f ? d.x / s.x : 0.0f, s.y != 0.0f ? d.y / s.y : 0.0f};
}

core::Vec3 Transform::position() const {
    core::Vec3 p, s;
    float r = 0.0f;
    worldFrame(p, r, s);
    return p;
}

void Transform::setPosition(core::Vec3 world) {
    const Transform* p = parentOf(owner_);
    if (!p) {
        setLocalPosition(world);
        return;
    }
    core::Vec3 pp, ps;
    float pr = 0.0f;
    p->worldFrame(pp, pr, ps);
    core::Vec2 d = rotateDegrees(core::Vec2{world.x, world.y} - core::Vec2{pp.x, pp.y}, -pr);
    core::Vec2 xy{ps.x != 0.0f ? d.x / ps.x : 0.0f, ps.y != 0.0f ? d.y / ps.y : 0.0f};
    float z = ps.z != 0.0f ? (world.z - pp.z) / ps.z : 0.0f;
    setLocalPosition({xy.x, xy.y, z});
}

void Transform::setRotation(float degrees) {
    const Transform* p = parentOf(owner_);
    if (!p) {
        setLocalRotation(degrees);
        return;
    }
    float pr = 0.0f;
    core::Vec3 ps;
    p->worldRotationScale(pr, ps);
    setLocalRotation(ps.x * ps.y < 0.0f ? pr - degrees : degrees - pr);
}

core::Vec2 Transform::up() const {
    return rotateDegrees({0.0f, 1.0f}, rotation());
}
core::Vec2 Transform::right() const {
    return rotateDegrees({1.0f, 0.0f}, rotation());
}

} // namespace engine
