// The bot's decisions on pictures made by hand: it throws only when the flight climbs, waits for a
// turning thruster to point right, and gives a still thruster with no good throw a try in the end.
#include "climbbot/policy.h"

#include <gtest/gtest.h>

namespace climbbot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

Shape box(core::Vec2 c, core::Vec2 half) {
    Shape s;
    s.outline = {{c.x - half.x, c.y - half.y},
                 {c.x + half.x, c.y - half.y},
                 {c.x + half.x, c.y + half.y},
                 {c.x - half.x, c.y + half.y}};
    return s;
}

Sight held(float rotation, float spin) {
    Sight s;
    s.ball = {0, 1};
    s.viewCenter = {0, 4};
    s.viewHalf = {5, 9};
    s.lavaTop = -20;
    s.solids.push_back({box({-5, 9}, {0.3f, 9}), -1});
    s.solids.push_back({box({5, 9}, {0.3f, 9}), -1});
    Catcher low;
    low.id = 1;
    low.position = {0, 1};
    low.rotation = rotation;
    low.spin = spin;
    low.half = {0.45f, 0.45f};
    low.holding = true;
    Catcher high = low;
    high.id = 2;
    high.position = {0, 9};
    high.rotation = 0;
    high.spin = 0;
    high.holding = false;
    s.catchers = {low, high};
    return s;
}

TEST(Policy, ThrowsAtOnceWhenTheFlightClimbs) {
    Policy p;
    EXPECT_TRUE(p.decide(held(0, 0), kFrame));
}

TEST(Policy, WaitsForASpinnerToPointAtTheCatcher) {
    Policy p;
    // Turning at 90 degrees a second from 90 degrees off: it must wait until it points up.
    int firedAt = -1;
    for (int f = 0; f < 400 && firedAt < 0; ++f) {
        const float angle = 90.0f + 90.0f * kFrame * static_cast<float>(f);
        const float folded = angle > 180.0f ? angle - 360.0f : angle;
        if (p.decide(held(folded, 90.0f), kFrame)) {
            firedAt = f;
            EXPECT_LT(std::fabs(folded), 8.0f) << "fired pointing " << folded;
        }
    }
    EXPECT_GT(firedAt, 0);
}

TEST(Policy, AStillThrusterWithNoGoodThrowTriesAfterAWhileButNeverIntoDeath) {
    Sight shelf = held(0, 0);
    shelf.solids.push_back({box({0, 5}, {2, 0.25f}), -1});
    Sight fire = held(0, 0);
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

TEST(Policy, LetsGoWhenTheBallIsDeadOrFlying) {
    Policy p;
    Sight dead = held(0, 0);
    dead.alive = false;
    EXPECT_FALSE(p.decide(dead, kFrame));
    Sight flying = held(0, 0);
    flying.catchers[0].holding = false;
    flying.ball = {0, 4};
    flying.velocity = {0, 10};
    EXPECT_FALSE(p.decide(flying, kFrame));
}

} // namespace
} // namespace climbbot
