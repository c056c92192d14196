// Concave outlines are split into convex pieces that cover the same area.

#include "engine/physics/convex.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

bool insideConvex(const Outline& ccw, core::Vec2 p) {
    for (size_t i = 0; i < ccw.size(); ++i)
        if (core::cross(ccw[(i + 1) % ccw.size()] - ccw[i], p - ccw[i]) < 0.0f) return false;
    return true;
}

// Even-odd rule, for any simple outline.
bool insideOutline(const Outline& o, core::Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
        if ((o[i].y > p.y) != (o[j].y > p.y) &&
            p.x < (o[j].x - o[i].x) * (p.y - o[i].y) / (o[j].y - o[i].y) + o[i].x)
            in = !in;
    return in;
}

Outline reversed(Outline o) {
    return Outline(o.rbegin(), o.rend());
}

Outline regular(int n, float r) {
    Outline o;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        o.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return o;
}

// The band a drawn spline at its finest (1,000 segments) makes: a wave 0.6 wide, or a straight
// strip whose many points all lie on its four edges.
Outline band(int segments, float wave) {
    Outline lower, upper;
    for (int i = 0; i <= segments; ++i) {
        const float x = -3.9f + 7.8f * static_cast<float>(i) / static_cast<float>(segments);
        const float y = wave * std::sin(x * 1.3f);
        lower.push_back({x, y - 0.3f});
        upper.push_back({x, y + 0.3f});
    }
    lower.insert(lower.end(), upper.rbegin(), upper.rend());
    return lower;
}

struct OutlineCase {
    std::string name;
    Outline outline;
};

class ConvexPieces : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(ConvexPieces, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
    const Outline& outline = GetParam().outline;
    auto pieces = convexPieces(outline, 8);
    ASSERT_FALSE(pieces.empty());
    float area = 0.0f;
    for (const Outline& p : pieces) {
        EXPECT_GE(p.size(), 3u);
        EXPECT_LE(p.size(), 8u);
        EXPECT_GT(signedArea(p), 0.0f) << "counter-clockwise";
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_GE(
                core::cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]),
                -1e-5f)
                << "convex at vertex " << i;
        area += signedArea(p);
    }
    EXPECT_NEAR(area, std::fabs(signedArea(outline)), 1e-3f);
    // Sample a grid off the edges: inside the outline exactly when inside some piece.
    for (float x = -4.03f; x < 4.0f; x += 0.25f)
        for (float y = -4.07f; y < 4.0f; y += 0.25f) {
            bool inPiece = false;
            for (const Outline& p : pieces)
                inPiece = inPiece || insideConvex(p, {x, y});
            EXPECT_EQ(inPiece, insideOutline(outline, {x, y})) << "at " << x << ", " << y;
        }
}

const Outline kL{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
const Outline kU{{-3, -2}, {3, -2}, {3, 2}, {2, 2}, {2, -1}, {-2, -1}, {-2, 2}, {-3, 2}};
const Outline kDemoGround{{-2, 0.5f}, {0, 0.5f}, {0, 3}, {-1, 1.5f}, {-2, 3}};
const Outline kStar{{0, 3},     {0.8f, 1}, {3, 1},         {1.2f, -0.4f}, {2, -3},
                    {0, -1.2f}, {-2, -3},  {-1.2f, -0.4f}, {-3, 1},       {-0.8f, 1}};

INSTANTIATE_TEST_SUITE_P(
    Convex, ConvexPieces,
    ::testing::Values(OutlineCase{"LShape", kL}, OutlineCase{"LShapeClockwise", reversed(kL)},
                      OutlineCase{"UShape", kU}, OutlineCase{"NotchedGround", kDemoGround},
                      OutlineCase{"Star", kStar}, OutlineCase{"TwelveSidedConvex", regular(12, 3.5f)},
                      OutlineCase{"FinestSplineBand", band(1000, 1.0f)},
                      OutlineCase{"StraightStripOfManyPoints", band(1000, 0.0f)}),
    [](const auto& info) { return info.param.name; });

TEST(Convex, AConvexOutlineOfFewPointsStaysOnePiece) {
    auto pieces = convexPieces(reversed({{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(signedArea(pieces[0]), 2.0f, 1e-6f);
}

TEST(Convex, DegenerateOutlinesGiveNoPieces) {
    EXPECT_TRUE(convexPieces({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(convexPieces({{0, 0}, {1, 1}, {2, 2}}).empty()) << "all on a line";
    EXPECT_TRUE(convexPieces({{0, 0}, {0, 0}, {0, 0}}).empty());
}

} // namespace
} // namespace engine
