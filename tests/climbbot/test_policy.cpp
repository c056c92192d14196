// The bot's decisions on pictures made by hand: it throws only when the flight climbs, waits for a
// turning thruster to point right, and gives a still thruster with no good throw a try in the end.
#include "climbbot/policy.h"
#include "pictures.h"

#include <gtest/gtest.h>

namespace climbbot {
namespace {

using test::box;

constexpr float kFrame = 1.0f / 60.0f;

TEST(Policy, ThrowsAtOnceWhenTheFlightClimbs) {
    Policy p;
    EXPECT_TRUE(p.decide(test::shaft(0, 0), kFrame));
}

TEST(Policy, WaitsForASpinnerToPointAtTheCatcher) {
    Policy p;
    // Turning at 90 degrees a second from 90 degrees off: it must wait until it points up.
    int firedAt = -1;
    for (int f = 0; f < 400 && firedAt < 0; ++f) {
        const float angle = 90.0f + 90.0f * kFrame * static_cast<float>(f);
        const float folded = angle > 180.0f ? angle - 360.0f : angle;
        if (p.decide(test::shaft(folded, 90.0f), kFrame)) {
            firedAt = f;
            EXPECT_LT(std::fabs(folded), 8.0f) << "fired pointing " << folded;
        }
    }
    EXPECT_GT(firedAt, 0);
}

TEST(Policy, TakesAClimbToADeadEndOnlyWhenTheLavaComesBeforeTheNextTurn) {
    // A spinner pointing up at a catcher whose own throw hits a roof: in the open it waits for
    // something better; with the lava due before the spinner comes round again, it takes the climb.
    Sight s = test::shaft(0, 90.0f);
    s.solids.push_back({box({0, 12}, {3, 0.25f}), -1});
    Policy calm, pressed;
    EXPECT_FALSE(calm.decide(s, kFrame));
    s.lavaTop = -3.0f;
    s.lavaRise = 2.0f; // 3.65 units under the ball: under 2 s away, a turn takes 4 s
    EXPECT_TRUE(pressed.decide(s, kFrame));
}

TEST(Policy, ThrowsStraightUpOutOfTheViewOnlyOnceACameraZoneHasOpenedIt) {
    // A swing pointing straight up with nothing above in sight: the way out is up through the
    // middle, unless the view is still widening onto what lies there.
    Sight s = test::shaft(0, 30.0f);
    s.catchers.pop_back();
    Policy open, opening;
    EXPECT_TRUE(open.decide(s, kFrame));
    s.widening = true;
    EXPECT_FALSE(opening.decide(s, kFrame));
}

TEST(Policy, ThrowsStraightUpOutOfTheViewOnlyThroughTheMiddleOfTheShaft) {
    // The next stage's entry is over the middle of the shaft (walls at -5 and 5 here): a swing
    // beside it pointing straight up would throw the ball into the entry's gutter.
    struct Case {
        float x;
        bool throws;
    };
    const Case cases[] = {{0.0f, true}, {0.4f, true}, {-1.5f, false}, {1.5f, false}};
    for (const Case& c : cases) {
        Sight s = test::shaft(0, 30.0f);
        s.catchers.pop_back();
        s.catchers[0].position.x = s.ball.x = c.x;
        Policy p;
        EXPECT_EQ(p.decide(s, kFrame), c.throws) << "from x = " << c.x;
    }
    const Sight s = test::shaft();
    EXPECT_NEAR(shaftMiddle(s, {2, 4}).value_or(99.0f), 0.0f, 1e-5f);
    EXPECT_FALSE(shaftMiddle(s, {2, 30}).has_value()) << "over the walls' tops";
    EXPECT_NEAR(shaftMiddle(s, {6, 4}).value_or(99.0f), 10.0f, 1e-5f) << "beyond the right wall";
    Sight oneWall = s;
    oneWall.solids.erase(oneWall.solids.begin());
    EXPECT_NEAR(shaftMiddle(oneWall, {2, 4}).value_or(99.0f), 0.0f, 1e-5f) << "the left wall off screen";
}

TEST(Policy, AStillThrusterWithNoGoodThrowTriesAfterAWhileButNeverIntoDeath) {
    Sight shelf = test::shaft(0, 0);
    shelf.solids.push_back({box({0, 5}, {2, 0.25f}), -1});
    Sight fire = test::shaft(0, 0);
    fire.deaths.push_back(box({0, 5}, {2, 0.25f}));
    Policy p, q;
    int shelfAt = -1;
    for (int f = 0; f < 600; ++f) {
        if (shelfAt < 0 && p.decide(shelf, kFrame)) shelfAt = f;
        EXPECT_FALSE(q.decide(fire, kFrame)) << "frame " << f;
    }
    EXPECT_GE(shelfAt, 50); // about a second of looking first
    EXPECT_LE(shelfAt, 70);
}

TEST(Policy, ASwingRestingAtItsEndIsNotThoughtStill) {
    // Seen swinging, then resting at 30 degrees, where its throw only meets the wall: the rest may
    // end (swings rest up to 1.2 s), so the blind throw waits half a second longer than for a
    // thruster that never moved.
    Policy p;
    for (int f = 0; f < 10; ++f)
        ASSERT_FALSE(p.decide(test::shaft(30.0f - 0.5f * static_cast<float>(10 - f), 30.0f), kFrame));
    int firedAt = -1;
    for (int f = 0; f < 200 && firedAt < 0; ++f)
        if (p.decide(test::shaft(30.0f, 0.0f), kFrame)) firedAt = f;
    EXPECT_GE(firedAt, 85);
    EXPECT_LE(firedAt, 95);
}

TEST(Policy, LetsGoWhenTheBallIsDeadOrFlying) {
    Policy p;
    Sight dead = test::shaft(0, 0);
    dead.alive = false;
    EXPECT_FALSE(p.decide(dead, kFrame));
    Sight flying = test::shaft(0, 0);
    flying.catchers[0].holding = false;
    flying.ball = {0, 4};
    flying.velocity = {0, 10};
    EXPECT_FALSE(p.decide(flying, kFrame));
}

TEST(Policy, TapsABarrelInFlightOnlyWhenItsBlastThrowsTheBallIntoACatcher) {
    // The ball tops out over a barrel; a catcher waits above. The blast is pressed for only when
    // the ball is near enough to be thrown, and only towards the catcher.
    struct Case {
        core::Vec2 barrel;
        bool taps;
    };
    const Case cases[] = {
        {{-3.3f, 5.6f}, true},  // under the ball: thrown up into the catcher
        {{-3.3f, 4.0f}, false}, // out of reach: the blast would push nothing
        {{-3.3f, 8.0f}, false}, // over the ball: thrown down, away from the catcher
    };
    for (const Case& c : cases) {
        Sight s = test::shaft(0, 0);
        s.catchers[0].holding = false;
        s.catchers[1].position = {-1, 12.6f};
        s.catchers[1].half = {1.5f, 0.7f};
        s.ball = {-3, 6.8f};
        s.velocity = {-2.8f, 0};
        s.barrels = {c.barrel};
        Policy p;
        EXPECT_EQ(p.decide(s, kFrame), c.taps) << "barrel at " << c.barrel.x << ", " << c.barrel.y;
    }
}

} // namespace
} // namespace climbbot
