/*
 * Checks the bounds of integer and float draws, the result of an empty range, and that a seed
 * fixes the sequence.
 */
#include "core/random.h"

#include <gtest/gtest.h>
#include <set>

using core::Random;

TEST(Random, IntegerDrawNeverYieldsTheUpperBound) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // All three values must turn up, so a draw stuck on one of them fails too.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Random, EmptyIntegerRangeYieldsItsLowerBound) {
    Random r(1);
    EXPECT_EQ(r.range(0, 0), 0);
    EXPECT_EQ(r.range(5, 5), 5);
    // An upper bound below the lower one counts as empty.
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(Random, FloatDrawStaysInsideItsClosedRange) {
    Random r(3);
    for (int i = 0; i < 5000; ++i) {
        float v = r.range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        auto x = a.next();
        EXPECT_EQ(x, b.next());
        // One difference in 100 draws is enough.
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
}
