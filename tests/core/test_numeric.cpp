/*
 * Pins the rounding, interpolation and easing helpers to known values, mainly at ties and
 * out-of-range inputs.
 */
#include "core/numeric.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Numeric, HalvesRoundToTheEvenNeighbour) {
    struct Case {
        double in;
        int out;
    } cases[] = {{150.5, 150}, {151.5, 152}, {0.5, 0},    {1.5, 2}, {-0.5, 0}, {-1.5, -2},        {-2.5, -2},
                 {2.4999, 2},  {2.5001, 3},  {59.99, 60}, {0.0, 0}, {-0.2, 0}, {1e12, 2147483647}};
    // Ties go to the even neighbour: 150.5 gives 150, 151.5 gives 152. 1e12 does not fit an int
    // and is held at 2147483647.
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(Numeric, LerpClampsItsFraction) {
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -3.0f), 2.0f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 7.0f), 4.0f);
    EXPECT_EQ(lerp(Vec2{0, 0}, Vec2{2, 4}, 2.0f), (Vec2{2, 4}));
}

TEST(Numeric, SmoothStepFollowsTheCubic) {
    EXPECT_FLOAT_EQ(smoothStep(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(smoothStep(0.5f), 0.5f);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5.
    EXPECT_FLOAT_EQ(smoothStep(0.25f), 0.0625f * 2.5f);
    EXPECT_FLOAT_EQ(smoothStep(1.0f), 1.0f);
}
