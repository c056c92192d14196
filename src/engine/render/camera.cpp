#include "engine/render/camera.h"

#include "engine/entity.h"

#include <algorithm>

namespace engine {

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = entity().transform();
    core::Vec3 p = t.position();
    return Mat4::scale({1, 1, -1}) * Mat4::rotationZ(-t.rotation()) * Mat4::translation(-p);
}

float Camera::viewHalfHeight() const {
    // A view of no height (a size set to 0 by code) would divide by zero in every projection.
    const float size = std::max(orthographicSize, kMinOrthographicSize);
    if (minAspect > 0.0f && aspect_ > 0.0f && aspect_ < minAspect) return size * minAspect / aspect_;
    return size;
}

Mat4 Camera::projectionMatrix() const {
    float h = viewHalfHeight();
    float w = h * aspect_;
    // Clip planes that meet (or a far plane nearer than the near one) would divide by zero: such a
    // view keeps a thin slab in front of its near plane.
    const float farPlane = farClip - nearClip >= kMinDepth ? farClip : nearClip + kMinDepth;
    return Mat4::ortho(-w, w, -h, h, nearClip, farPlane);
}

Mat4 Camera::cullingMatrix() const {
    return culling_ ? *culling_ : projectionMatrix() * worldToCameraMatrix();
}

bool Camera::sees(const Bounds& b) const {
    if (b.empty) return false;
    Mat4 m = cullingMatrix();
    core::Vec3 lo{}, hi{};
    const core::Vec2 corners[4] = {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}};
    for (int i = 0; i < 4; ++i) {
        core::Vec3 c = m.transformPoint({corners[i], b.z});
        if (i == 0) lo = hi = c;
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    return hi.x >= -1.0f && lo.x <= 1.0f && hi.y >= -1.0f && lo.y <= 1.0f && hi.z >= -1.0f && lo.z <= 1.0f;
}

core::Vec2 Camera::worldToScreen(core::Vec3 world, float width, float height) const {
    core::Vec3 c = (projectionMatrix() * worldToCameraMatrix()).transformPoint(world);
    return {(c.x + 1.0f) * 0.5f * width, (1.0f - c.y) * 0.5f * height};
}

core::Vec2 Camera::screenToWorld(core::Vec2 pixel, float width, float height) const {
    const Transform& t = entity().transform();
    float h = viewHalfHeight();
    float w = h * aspect_;
    core::Vec2 local{(pixel.x / width * 2.0f - 1.0f) * w, (1.0f - pixel.y / height * 2.0f) * h};
    return rotateDegrees(local, t.rotation()) + t.position().xy();
}

} // namespace engine
