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

const std::vector<BandVertex>& TrailRenderer::band() const {
    // From the head (the entity while emitting, else the newest point) to the oldest point.
    std::vector<core::Vec2>& p = scratch_.points;
    p.clear();
    p.reserve(points_.size() + 1);
    if (emitting && isActiveAndEnabled()) {
        const core::Vec2 head = entity().transform().position().xy();
        if (points_.empty() || core::distance(points_.back().position.xy(), head) > 1e-5f) p.push_back(head);
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        p.push_back(it->position.xy());
    buildBand(scratch_, startWidth, endWidth, gradient, [](float f, float) { return f; });
    return scratch_.band;
}

Bounds TrailRenderer::bounds() const {
    return bandBounds(band(), entity().transform().position().z);
}

} // namespace engine
