/*
 * Samples cubic Bezier curves for gadgets and for the line renderer. On start, the component's own
 * points go through OnDrawLine, then a Solidspline on the same entity builds from the result.
 * Place and Deriviative read that same points array, while Placeplus reads the separate Curves
 * chain, so editing one leaves the other unchanged.
 */
#include "curves/spline.h"

#include "core/log.h"
#include "curves/solidspline.h"
#include "engine/entity.h"
#include "engine/limits.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace curves {

namespace {
// The engine's text form of a 3-vector, as the console shows it.
std::string text(const core::Vec3& v) {
    // snprintf cuts the text to the buffer, so huge components lose their tail instead of
    // overrunning it.
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}
} // namespace

core::Vec3 spline::bezier(const core::Vec3& p0, const core::Vec3& p1, const core::Vec3& p2,
                          const core::Vec3& p3, float t) {
    // The four weights sum to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, which puts the default
    // curve at (0, 0.75, 0).
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * t * u * u) + p2 * (3.0f * t * t * u) + p3 * (t * t * t);
}

void spline::start() {
    if (linerenderer) OnDrawLine(res, {points.begin(), points.end()});
    // The line is drawn first: the track is cut from it.
    if (auto* solid = entity().getComponent<Solidspline>()) solid->Craft();
}

core::Vec3 spline::Place(float t) const {
    return bezier(points[0], points[1], points[2], points[3], t);
}

core::Vec3 spline::Deriviative(float t, int /*spline*/) const {
    const float u = 1.0f - t;
    core::Vec3 d = ((points[1] - points[0]) * (u * u) + (points[2] - points[1]) * (2.0f * t * u) +
                    (points[3] - points[2]) * (t * t)) *
                   3.0f;
    core::log::info(text(d));
    return d;
}

core::Vec3 spline::Placeplus(float tp, int /*spline*/) const {
    // The chain is split into equal shares of the parameter: record k covers [k/n, (k+1)/n].
    const size_t n = Curves.size();
    if (n == 0) return {};
    const float w = 1.0f / static_cast<float>(n);
    // With four curves w is 0.25, so tp = 0.6 gives k = 2 and a local parameter of (0.6 - 0.5) /
    // 0.25 = 0.4.
    float k = std::floor(tp / w);
    if (k < 0.0f) k = 0.0f;
    // tp = 1 would floor to n, one past the last record; clamping k makes it the end of the last
    // curve instead.
    if (k > static_cast<float>(n - 1)) k = static_cast<float>(n - 1);
    const Spline& c = Curves[static_cast<size_t>(k)];
    if (c.points.size() < 4) {
        core::log::warning("spline: a curve of the chain needs four control points");
        return {};
    }
    return bezier(c.points[0], c.points[1], c.points[2], c.points[3], (tp - k * w) / w);
}

void spline::OnDrawLine(int reso, const std::vector<core::Vec3>& pts) {
    if (!linerenderer) return;
    if (pts.size() < 4) {
        core::log::warning("spline: a curve needs four control points to be drawn");
        return;
    }
    // The loop below divides by reso, so zero must not get through.
    if (reso < 1) {
        core::log::warning("spline: res below 1 draws one segment");
        reso = 1;
    }
    if (reso > engine::limits::kMaxSplineRes) {
        core::log::warning("spline: res above " + std::to_string(engine::limits::kMaxSplineRes) +
                           " draws that many");
        reso = engine::limits::kMaxSplineRes;
    }
    // reso segments need reso + 1 points, so both ends of the curve are included.
    std::vector<core::Vec3> line(static_cast<size_t>(reso) + 1);
    for (int i = 0; i <= reso; ++i) {
        core::Vec3 p =
            bezier(pts[0], pts[1], pts[2], pts[3], static_cast<float>(i) / static_cast<float>(reso));
        p.z = 0.0f;
        line[static_cast<size_t>(i)] = p;
    }
    linerenderer->setPositions(std::move(line));
}

std::vector<core::Vec2> spline::threetotwo(const std::vector<core::Vec3>& threed) {
    std::vector<core::Vec2> out;
    out.reserve(threed.size());
    for (const auto& p : threed)
        out.push_back(p.xy());
    return out;
}

} // namespace curves
