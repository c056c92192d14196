/*
 * Checks that a gradient blends linearly between keys, holds the end values outside them, and
 * treats colour and alpha separately.
 */
#include "engine/render/gradient.h"

#include <gtest/gtest.h>

using engine::Gradient;

namespace {

void expectColor(core::Color c, core::Color want) {
    EXPECT_NEAR(c.r, want.r, 1e-5f);
    EXPECT_NEAR(c.g, want.g, 1e-5f);
    EXPECT_NEAR(c.b, want.b, 1e-5f);
    EXPECT_NEAR(c.a, want.a, 1e-5f);
}

} // namespace

TEST(Gradient, AWhiteToRedRailFadesThroughPinkInTheMiddle) {
    Gradient g;
    g.setKeys({{{1, 1, 1}, 0.0f}, {{1, 0.15f, 0.15f}, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    struct Case {
        float t;
        core::Color want;
    };
    // Halfway, green and blue are 1 + (0.15 - 1) * 0.5 = 0.575; times of -1 and 2 give the end
    // colours.
    for (Case c :
         {Case{0.0f, {1, 1, 1, 1}}, Case{0.5f, {1, 0.575f, 0.575f, 1}}, Case{1.0f, {1, 0.15f, 0.15f, 1}},
          Case{-1.0f, {1, 1, 1, 1}}, Case{2.0f, {1, 0.15f, 0.15f, 1}}}) {
        SCOPED_TRACE(c.t);
        expectColor(g.evaluate(c.t), c.want);
    }
}

TEST(Gradient, AlphaKeysAreInterpolatedApartFromColourKeys) {
    Gradient g;
    g.setKeys({{{0, 0, 1}, 0.0f}}, {{0.0f, 0.25f}, {1.0f, 0.75f}});
    expectColor(g.evaluate(0.0f), {0, 0, 1, 0});
    // Halfway between the alpha keys: (0.5 - 0.25) / (0.75 - 0.25) = 0.5. The lone blue key holds
    // throughout.
    expectColor(g.evaluate(0.5f), {0, 0, 1, 0.5f});
    expectColor(g.evaluate(1.0f), {0, 0, 1, 1});
}

TEST(Gradient, KeysGivenOutOfOrderAreSortedByTime) {
    Gradient g;
    // Unsorted, these keys would give the wrong end colours.
    g.setKeys({{{0, 1, 0}, 1.0f}, {{1, 0, 0}, 0.0f}}, {{1.0f, 0.0f}});
    expectColor(g.evaluate(0.0f), {1, 0, 0, 1});
    expectColor(g.evaluate(1.0f), {0, 1, 0, 1});
}
