#include "engine/effects/trail_renderer.h"

#include "engine/entity.h"
#include "engine/time.h"

#include <algorithm>

namespace engine {

std::vector<core::Vec3> TrailRenderer::positions() const {
    std::vector<core::Vec3> out;
    out.reserve(points_.size());
    for (const Point& p : points_)
        out.push_back(p.position);
    return out;
}

void TrailRenderer::setPositions(const std::vector<core::Vec3>& ps) {
    points_.clear();
    for (const core::Vec3& p : ps)
        points_.push_back({p, 0.0});
}

void TrailRenderer::addPosition(core::Vec3 p) {
    points_.push_back({p, 0.0});
}

void TrailRenderer::movePoints(core::Vec3 delta) {
    for (Point& p : points_)
        p.position += delta;
}

void TrailRenderer::advance(const Time& t) {
    const double dt = t.deltaTime();
    for (Point& p : points_)
        p.age += dt;
    std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
    if (!emitting) return;
    const core::Vec3 here = entity().transform().position();
    if (points_.empty() || core::distance(points_.back().position.xy(), here.xy()) >= minVertexDistance)
        points_.push_back({here, 0.0});
}

std::vector<BandVertex> TrailRenderer::band() const {
    // From the head (the entity while emitting, else the newest point) to the oldest point.
    std::vector<core::Vec2> p;
    p.reserve(points_.size() + 1);
    if (emitting && isActiveAndEnabled()) {
        const core::Vec2 head = entity().transform().position().xy();
        if (points_.empty() || core::distance(points_.back().position.xy(), head) > 1e-5f) p.push_back(head);
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        p.push_back(it->position.xy());
    std::vector<BandVertex> out;
    const size_t n = p.size();
    if (n < 2) return out;
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + core::distance(p[i], p[i - 1]);
    const float total = along.back();
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        core::Vec2 dir = i == 0 ? p[1] - p[0] : (i == n - 1 ? p[i] - p[i - 1] : p[i + 1] - p[i - 1]);
        dir = dir.length() > 0.0f ? dir.normalized() : core::Vec2{1, 0};
        const core::Vec2 normal{-dir.y, dir.x};
        const float f = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        const float w = startWidth + (endWidth - startWidth) * f;
        const core::Color c = gradient.evaluate(f);
        out.push_back({p[i] + normal * (w * 0.5f), c, {f, 0.0f}});
        out.push_back({p[i] - normal * (w * 0.5f), c, {f, 1.0f}});
    }
    return out;
}

Bounds TrailRenderer::bounds() const {
    Bounds b;
    for (const BandVertex& v : band())
        b.add(v.position);
    b.z = entity().transform().position().z;
    return b;
}

} // namespace engine
