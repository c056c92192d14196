#include "engine/effects/trail_renderer.h"
#include "engine/engine.h"
#include "engine/registry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct TrailTest : ::testing::Test {
    Registry registry;
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 1}};
    Entity& ball = engine.scene().createEntity("Ball");
    TrailRenderer& trail = ball.addComponent<TrailRenderer>();

    // Moves the ball to x and runs a frame of 0.1 s.
    void moveTo(float x) {
        ball.transform().setPosition({x, 0, 0});
        engine.frame(0.1);
    }
};

} // namespace

TEST_F(TrailTest, ATrailStoresPointsAsTheEntityMovesAndTheyAgeAway) {
    trail.time = 0.35f;
    trail.minVertexDistance = 0.5f;
    moveTo(0.0f);
    moveTo(0.2f); // too close to the last point
    moveTo(1.0f);
    ASSERT_EQ(trail.positionCount(), 2);
    EXPECT_FLOAT_EQ(trail.position(0).x, 0.0f);
    EXPECT_FLOAT_EQ(trail.position(1).x, 1.0f);
    moveTo(1.1f);
    moveTo(1.2f); // the first point is 0.4 s old now
    ASSERT_EQ(trail.positionCount(), 1);
    EXPECT_FLOAT_EQ(trail.position(0).x, 1.0f);
}

TEST_F(TrailTest, StoredPointsCanBeMovedAndEmissionSwitchedOff) {
    trail.minVertexDistance = 0.1f;
    moveTo(0.0f);
    moveTo(1.0f);
    moveTo(2.0f);
    // The world shift: emission off, every stored point and the ball move back by 100.
    trail.emitting = false;
    trail.movePoints({-100, 0, 0});
    ball.transform().setPosition({-98, 0, 0});
    moveTo(-98.0f);
    trail.emitting = true;
    ASSERT_EQ(trail.positionCount(), 3);
    EXPECT_FLOAT_EQ(trail.position(0).x, -100.0f);
    EXPECT_FLOAT_EQ(trail.position(2).x, -98.0f);
    trail.setPosition(1, {-99, 3, 0});
    EXPECT_FLOAT_EQ(trail.positions()[1].y, 3.0f);
    // The band runs from the head (the ball) to the oldest point.
    auto band = trail.band();
    ASSERT_EQ(band.size(), 6u);
    EXPECT_NEAR((band[0].position.x + band[1].position.x) * 0.5f, -98.0f, 1e-4f);
    EXPECT_NEAR((band[4].position.x + band[5].position.x) * 0.5f, -100.0f, 1e-4f);
}
