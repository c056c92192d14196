#pragma once
// spline: one cubic Bezier curve of four control points in the entity's own coordinates, its points
// and tangents for the gadgets that move things along it, and its line drawn at start.

#include "core/vec.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"

#include <array>
#include <vector>

namespace curves {

// One curve of a chain: its four control points.
struct Spline {
    std::vector<core::Vec3> points{{-2, 0, 0}, {-2, 1, 0}, {2, 1, 0}, {2, 0, 0}};
};

class spline : public engine::Behaviour {
public:
    // Control points P0..P3 relative to the entity's position, world units.
    std::array<core::Vec3, 4> points{core::Vec3{-2, 0, 0}, core::Vec3{-2, 1, 0}, core::Vec3{2, 1, 0},
                                     core::Vec3{2, 0, 0}};
    int res = 6;                                    // straight segments of the drawn line, at least 1
    engine::Ref<engine::LineRenderer> linerenderer; // drawn into at start when present
    std::vector<Spline> Curves{Spline{}};           // a chain of curves, read only by Placeplus
    core::Vec2 gizmosPosition{};                    // last point of the editing aid

    void start() override;

    // The curve point B(t) relative to the entity's position; t is not clamped.
    core::Vec3 Place(float t) const;
    // The tangent B'(t), not normalised, written to the debug log; the second argument is ignored.
    core::Vec3 Deriviative(float t, int spline = 0) const;
    // A point of the chain Curves; the second argument is ignored.
    core::Vec3 Placeplus(float tp, int spline = 0) const;
    // Draws the curve of the first four entries of points into linerenderer with reso segments.
    void OnDrawLine(int reso, const std::vector<core::Vec3>& points);
    static std::vector<core::Vec2> threetotwo(const std::vector<core::Vec3>& threed);

    // The Bezier point of four control points at t.
    static core::Vec3 bezier(const core::Vec3& p0, const core::Vec3& p1, const core::Vec3& p2,
                             const core::Vec3& p3, float t);
};

} // namespace curves
