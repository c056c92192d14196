#include "core/trig.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

// How many floats lie between a and b.
long long ulpsApart(float a, float b) {
    if (a == b) return 0;
    long long n = 0;
    for (float x = std::min(a, b); x < std::max(a, b) && n < 100; x = std::nextafter(x, b))
        ++n;
    return n;
}

} // namespace

TEST(Trig, FloatSineAndCosineStayWithinOneStepOfTheExactValue) {
    // Angles a game meets: small turns, whole turns of a spinning gear, and a minute of spinning.
    for (int i = -20000; i <= 20000; ++i) {
        const float a = static_cast<float>(i) * 0.0137f;
        ASSERT_LE(ulpsApart(core::sin(a), static_cast<float>(std::sin(static_cast<long double>(a)))), 1) << a;
        ASSERT_LE(ulpsApart(core::cos(a), static_cast<float>(std::cos(static_cast<long double>(a)))), 1) << a;
    }
    for (float a : {1000.0f, 4321.5f, 65536.0f, 1e6f})
        EXPECT_LE(ulpsApart(core::sin(a), static_cast<float>(std::sin(static_cast<long double>(a)))), 1) << a;
}

TEST(Trig, DoubleSineAndCosineAreCloseToTheExactValue) {
    for (int i = -5000; i <= 5000; ++i) {
        const double a = i * 0.00731;
        EXPECT_NEAR(core::sin(a), static_cast<double>(std::sin(static_cast<long double>(a))), 4e-16) << a;
        EXPECT_NEAR(core::cos(a), static_cast<double>(std::cos(static_cast<long double>(a))), 4e-16) << a;
    }
}

TEST(Trig, QuarterTurnsLandOnTheAxes) {
    struct Case {
        float degrees, sin, cos;
    } cases[] = {{0, 0, 1},
                 {90, 1, 0},
                 {180, 0, -1},
                 {270, -1, 0},
                 {-90, -1, 0},
                 {360, 0, 1},
                 {45, 0.70710678f, 0.70710678f}};
    for (const auto& c : cases) {
        const float a = c.degrees * std::numbers::pi_v<float> / 180.0f;
        EXPECT_NEAR(core::sin(a), c.sin, 1e-6f) << c.degrees;
        EXPECT_NEAR(core::cos(a), c.cos, 1e-6f) << c.degrees;
    }
    EXPECT_TRUE(std::signbit(core::sin(-0.0f)));
    EXPECT_TRUE(std::isnan(core::sin(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(core::cos(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Trig, ArcTangentCoversEveryQuadrantAndAgreesWithTheStandardOne) {
    for (int i = -300; i <= 300; ++i)
        for (int j = -300; j <= 300; j += 7) {
            const float y = static_cast<float>(i) * 0.37f, x = static_cast<float>(j) * 0.41f;
            ASSERT_LE(
                ulpsApart(core::atan2(y, x), static_cast<float>(std::atan2(static_cast<long double>(y),
                                                                           static_cast<long double>(x)))),
                1)
                << y << " " << x;
        }
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double y, x, out;
    } cases[] = {{0.0, 0.0, 0.0},
                 {-0.0, 0.0, -0.0},
                 {0.0, -0.0, std::numbers::pi},
                 {-0.0, -0.0, -std::numbers::pi},
                 {1.0, 0.0, std::numbers::pi / 2},
                 {-1.0, 0.0, -std::numbers::pi / 2},
                 {inf, inf, std::numbers::pi / 4},
                 {1.0, -inf, std::numbers::pi},
                 {-inf, 1.0, -std::numbers::pi / 2}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(core::atan2(c.y, c.x), c.out) << c.y << " " << c.x;
        EXPECT_EQ(std::signbit(core::atan2(c.y, c.x)), std::signbit(c.out)) << c.y << " " << c.x;
    }
    EXPECT_TRUE(std::isnan(core::atan2(std::nan(""), 1.0)));
}

TEST(Trig, HypotenuseNeitherOverflowsNorLosesSmallSides) {
    EXPECT_EQ(core::hypot(3.0f, 4.0f), 5.0f);
    EXPECT_EQ(core::hypot(-3.0f, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(core::hypot(3e30f, 4e30f), 5e30f);
    EXPECT_FLOAT_EQ(core::hypot(3e-30f, 4e-30f), 5e-30f);
}
