// Spline paths: points, tangents, the chain, and the line drawn at start.
#include "core/log.h"
#include "curves/spline.h"

#include <gtest/gtest.h>

using core::Vec3;
using curves::spline;

namespace {
// Compares each component with a small tolerance, since the curve sums are float arithmetic and
// need not be exact.
void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}
} // namespace

TEST(Spline, PlaceRunsFromTheFirstControlPointToTheLast) {
    spline s;
    struct Row {
        float t;
        Vec3 want;
    } rows[] = {{0.0f, {-2, 0, 0}}, {1.0f, {2, 0, 0}}, {0.5f, {0, 0.75f, 0}}, {2.0f, {-18, -6, 0}}};
    // t is not clamped. At t = 2 the four weights are -1, 6, -12 and 8, so x = 2 - 12 - 24 + 16 =
    // -18 and y = 6 - 12 = -6.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        expectNear(s.Place(row.t), row.want);
    }
}

TEST(Spline, DeriviativeGivesTheUnnormalisedTangentAndLogsIt) {
    spline s;
    core::LogCapture log;
    // At an end the tangent is three times the step between the last two control points: 3 * ((2,
    // 0) - (2, 1)) = (0, -3).
    expectNear(s.Deriviative(1.0f), {0, -3, 0});
    expectNear(s.Deriviative(0.0f, 7), {0, 3, 0});
    expectNear(s.Deriviative(0.5f), {6, 0, 0});
    EXPECT_TRUE(log.contains("(0.00, -3.00, 0.00)"));
    EXPECT_TRUE(log.contains("(0.00, 3.00, 0.00)"));
}

TEST(Spline, OnDrawLineSetsResPlusOnePointsFlatOnTheScreen) {
    spline s;
    engine::LineRenderer line;
    s.linerenderer = &line;
    // The control points lie at z = 5, yet the drawn points are expected at z = 0.
    std::vector<Vec3> pts{{-2, 0, 5}, {-2, 1, 5}, {2, 1, 5}, {2, 0, 5}};
    s.OnDrawLine(6, pts);
    ASSERT_EQ(line.positionCount(), 7);
    expectNear(line.points.front(), {-2, 0, 0});
    expectNear(line.points.back(), {2, 0, 0});
    // Point 3 of 0 to 6 is t = 0.5, the top of the arch.
    expectNear(line.points[3], {0, 0.75f, 0});
}

TEST(Spline, OnDrawLineRefusesTooFewPointsAndDrawsAtLeastOneSegment) {
    spline s;
    engine::LineRenderer line;
    s.linerenderer = &line;
    core::LogCapture log;
    // A cubic needs four control points; with two, the line stays empty.
    s.OnDrawLine(4, {{0, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(line.positionCount(), 0);
    // A res of 0 is drawn as one segment, hence two positions, and a warning names the setting.
    s.OnDrawLine(0, {s.points.begin(), s.points.end()});
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "res"));
}

TEST(Spline, ThreetotwoDropsZAndKeepsOrder) {
    EXPECT_TRUE(spline::threetotwo({}).empty());
    auto two = spline::threetotwo({{1, 2, 3}, {4, 5, 6}});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], (core::Vec2{1, 2}));
    EXPECT_EQ(two[1], (core::Vec2{4, 5}));
}

TEST(Spline, PlaceplusOfOneCurveIsThatCurve) {
    spline s;
    s.Curves[0].points = {{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}};
    for (float t : {0.0f, 0.3f, 1.0f}) {
        const auto& p = s.Curves[0].points;
        expectNear(s.Placeplus(t), spline::bezier(p[0], p[1], p[2], p[3], t));
    }
}

TEST(Spline, PlaceplusSharesTheParameterEquallyAlongAChain) {
    spline s;
    s.Curves.assign(2, {});
    s.Curves[0].points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    s.Curves[1].points = {{3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 0}};
    expectNear(s.Placeplus(0.0f), {0, 0, 0});
    // With two curves each takes half of the range, so 0.25 is the middle of the first. 0.5 is the
    // joint they share, and 1 must give the end of the last curve, not step past the chain.
    expectNear(s.Placeplus(0.25f), {1.5f, 0, 0});
    expectNear(s.Placeplus(0.5f), {3, 0, 0});
    expectNear(s.Placeplus(1.0f), {3, 3, 0});
    s.Curves.clear();
    // An empty chain gives the origin.
    expectNear(s.Placeplus(0.5f), {0, 0, 0});
}
