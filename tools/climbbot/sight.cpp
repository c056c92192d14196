#include "climbbot/sight.h"

#include <algorithm>
#include <cmath>

namespace climbbot {

namespace {
float segmentDistance(core::Vec2 p, core::Vec2 a, core::Vec2 b) {
    const core::Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = p.x - (a.x + ab.x * t), dy = p.y - (a.y + ab.y * t);
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

float topOfSight(const Sight& s) {
    return std::max(s.sightTop, s.viewCenter.y + s.viewHalf.y);
}

std::optional<float> shaftMiddle(const Sight& s, core::Vec2 at) {
    constexpr float kWallHeight = 8.0f, kWallWidth = 1.5f;
    float left = -1e9f, right = 1e9f;
    for (const Solid& solid : s.solids) {
        if (solid.lever >= 0 || solid.shape.circle || solid.shape.outline.empty()) continue;
        core::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (core::Vec2 p : solid.shape.outline) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        if (hi.y - lo.y < kWallHeight || hi.x - lo.x > kWallWidth || at.y < lo.y || at.y > hi.y) continue;
        if (hi.x <= at.x) left = std::max(left, hi.x);
        if (lo.x >= at.x) right = std::min(right, lo.x);
    }
    // Every stage's shaft is as wide: with one wall off screen, the other places the middle.
    constexpr float kShaftHalf = 4.7f;
    if (left < -1e8f && right > 1e8f) return std::nullopt;
    if (left < -1e8f) return right - kShaftHalf;
    if (right > 1e8f) return left + kShaftHalf;
    return (left + right) * 0.5f;
}

core::Vec2 upOf(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    return {-std::sin(r), std::cos(r)};
}

float distanceTo(const Shape& s, core::Vec2 p) {
    if (s.circle) {
        const float dx = p.x - s.center.x, dy = p.y - s.center.y;
        return std::max(0.0f, std::sqrt(dx * dx + dy * dy) - s.radius);
    }
    const auto& o = s.outline;
    if (o.empty()) return 1e9f;
    bool inside = false;
    float best = 1e9f;
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
        if ((o[i].y > p.y) != (o[j].y > p.y) &&
            p.x < (o[j].x - o[i].x) * (p.y - o[i].y) / (o[j].y - o[i].y) + o[i].x)
            inside = !inside;
        best = std::min(best, segmentDistance(p, o[j], o[i]));
    }
    return inside ? 0.0f : best;
}

bool overlapsBox(core::Vec2 boxCenter, float rotation, core::Vec2 half, core::Vec2 p, float r) {
    const core::Vec2 up = upOf(rotation);
    const core::Vec2 right{up.y, -up.x};
    const core::Vec2 d = p - boxCenter;
    const float lx = std::fabs(d.x * right.x + d.y * right.y);
    const float ly = std::fabs(d.x * up.x + d.y * up.y);
    const float ox = std::max(0.0f, lx - half.x), oy = std::max(0.0f, ly - half.y);
    return ox * ox + oy * oy <= r * r;
}

} // namespace climbbot
