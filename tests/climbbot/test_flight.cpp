// The bot's flight prediction against pictures made by hand, and its seed lists.
#include "climbbot/flight.h"
#include "climbbot/seeds.h"
#include "pictures.h"

#include <gtest/gtest.h>
#include <optional>

namespace climbbot {
namespace {

using test::box;

TEST(Flight, StepsTheWayThePhysicsDoes) {
    // Straight up at 20 from y = 1: after n steps of 0.02 s, y = 1 + 0.02 * sum(20 - 9.81 * 0.02 * k).
    // The ball (radius 0.35) meets the catcher's box (bottom 8.55) once y > 8.2: on step 21, 0.42 s.
    const Sight s = test::shaft();
    const Flight f = predictFlight(s, {0, 1}, {0, 20}, 1);
    EXPECT_EQ(f.end, FlightEnd::Caught);
    EXPECT_EQ(f.catcher, 2u);
    EXPECT_TRUE(f.squarely);
    EXPECT_NEAR(f.time, 0.42f, 1e-4f);
    EXPECT_NEAR(f.at.y, 8.4936f, 1e-3f);
    EXPECT_TRUE(climbs(f, s, 1.0f));
}

TEST(Flight, EndsOnWhatIsInTheWay) {
    struct Case {
        const char* what;
        core::Vec2 velocity;
        int extra; // 0 none, 1 a shelf under the upper catcher, 2 a death zone there
        FlightEnd end;
    };
    const Case cases[] = {
        {"a shelf stops it", {0, 20}, 1, FlightEnd::Blocked},
        {"a death zone kills it", {0, 20}, 2, FlightEnd::Death},
        {"a slanted throw meets the wall", {8, 12}, 0, FlightEnd::Blocked},
        {"a weak throw falls back into its own thruster", {0, 6}, 0, FlightEnd::Caught},
        {"a throw past everything shown leaves the view", {0, 30}, 3, FlightEnd::Above},
    };
    for (const Case& c : cases) {
        Sight s = test::shaft();
        if (c.extra == 1) s.solids.push_back({box({0, 6}, {2, 0.25f}), -1});
        if (c.extra == 2) s.deaths.push_back(box({0, 6}, {2, 0.25f}));
        if (c.extra == 3) s.catchers.pop_back();
        const Flight f = predictFlight(s, {0, 1}, c.velocity, 1);
        EXPECT_EQ(f.end, c.end) << c.what;
        if (c.end == FlightEnd::Caught) {
            EXPECT_EQ(f.catcher, 1u) << c.what;
        }
        EXPECT_FALSE(climbs(f, s, 1.0f)) << c.what;
    }
}

TEST(Flight, LavaUnderTheBallKills) {
    Sight s = test::shaft();
    s.catchers.clear();
    s.lavaTop = 0.0f;
    EXPECT_EQ(predictFlight(s, {0, 1}, {0, 2}, 0).end, FlightEnd::Death);
}

TEST(Flight, AnEdgeCatchIsSureOnlyOnALoneStillThruster) {
    // Thrown at 1.5 sideways, the ball meets the upper catcher's box by its side, its centre 0.63
    // out on a box 0.45 wide, and a step on it lies deeper in it.
    struct Case {
        const char* what;
        int change; // 0 none, 1 a thruster beside the upper one, 2 the upper one spins
        bool sure;
    };
    const Case cases[] = {
        {"a lone still thruster holds a ball caught by its edge", 0, true},
        {"a neighbour could take the ball instead", 1, false},
        {"a spinning box's edge turns away before the ball arrives", 2, false},
    };
    for (const Case& c : cases) {
        Sight s = test::shaft();
        if (c.change == 1) {
            Catcher beside = s.catchers.back();
            beside.id = 3;
            beside.position = {1.6f, 9};
            s.catchers.push_back(beside);
        }
        if (c.change == 2) s.catchers.back().spin = 200.0f;
        const Flight f = predictFlight(s, {0, 1}, {1.5f, 20}, 1);
        ASSERT_EQ(f.end, FlightEnd::Caught) << c.what;
        EXPECT_EQ(f.catcher, 2u) << c.what;
        EXPECT_GT(f.at.x, 0.45f) << c.what;
        EXPECT_EQ(f.squarely, c.sure) << c.what;
    }
}

TEST(Flight, ASinkingDropKillsWhereItWillBeNotWhereItIs) {
    // A lava drop a unit over the catcher the ball is thrown up to: still, it is never reached;
    // sinking at a drop's pace it meets the ball as the catch comes.
    struct Case {
        float sinking;
        FlightEnd end;
    };
    const Case cases[] = {{0.0f, FlightEnd::Caught}, {-1.5f, FlightEnd::Death}};
    for (const Case& c : cases) {
        Sight s = test::shaft();
        Shape drop;
        drop.circle = true;
        drop.center = {0, 9.5f};
        drop.radius = 0.25f;
        drop.velocity = {0, c.sinking};
        s.deaths.push_back(drop);
        EXPECT_EQ(predictFlight(s, {0, 1}, {0, 20}, 1).end, c.end) << "sinking at " << c.sinking;
    }
}

TEST(Seeds, ReadsListsAndRangesAndRefusesTheRest) {
    using V = std::vector<std::uint64_t>;
    struct Case {
        const char* text;
        std::optional<V> seeds;
    };
    const Case cases[] = {
        {"7", V{7}},
        {"1-4", V{1, 2, 3, 4}},
        {"3-3", V{3}},
        {"1-2,9,12-13", V{1, 2, 9, 12, 13}},
        {"", std::nullopt},
        {"5-1", std::nullopt},
        {"1-", std::nullopt},
        {"-3", std::nullopt},
        {"1,,2", std::nullopt},
        {"1-2x", std::nullopt},
        {"+4", std::nullopt},
        {"0-100000", std::nullopt}, // too many to play
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSeeds(c.text), c.seeds) << '"' << c.text << '"';
}

} // namespace
} // namespace climbbot
