// Suction zones: the pull toward the zone's centre on every frame, the push of a negative way, and
// what goes in and out.
#include "gadgets/aspiration.h"
#include "support.h"

using namespace gadgets;

namespace {

class AspirationTest : public test::GadgetTest {
protected:
    AspirationTest() {
        ballEntity = &ballAt({-10, 0});
        ballBody = ballEntity->getComponent<engine::RigidBody>();
    }
    aspiration& zone(float way) {
        engine::Entity& e = entity("Zone", {0, 0});
        circle(e, 3.0f, true);
        auto& a = e.addComponent<aspiration>();
        a.way = way;
        return a;
    }
    void putBall(core::Vec2 at, core::Vec2 v = {0, 0}) {
        ballEntity->transform().setPosition({at.x, at.y, 0});
        ballBody->setVelocity(v);
    }
    engine::Entity* ballEntity = nullptr;
    engine::RigidBody* ballBody = nullptr;
};

} // namespace

TEST_F(AspirationTest, EachFrameAddsWayTowardTheCentreOrAwayFromIt) {
    for (float way : {1.0f, -1.0f, 2.5f}) {
        SCOPED_TRACE(way);
        aspiration& a = zone(way);
        putBall({0, 2});
        run(1); // the ball comes in: this frame may already pull
        ASSERT_TRUE(a.aspiring());
        putBall({0, 2});
        run(1);
        EXPECT_NEAR(ballBody->velocity().x, 0.0f, 1e-4f);
        EXPECT_NEAR(ballBody->velocity().y, -way, 1e-3f);
        putBall({-2, 0});
        run(1);
        EXPECT_NEAR(ballBody->velocity().x, way, 1e-3f);
        EXPECT_NEAR(ballBody->velocity().y, 0.0f, 1e-4f);
        putBall({-10, 0});
        run(2);
        EXPECT_FALSE(a.aspiring());
        EXPECT_EQ(ballBody->velocity(), (core::Vec2{0, 0})); // outside: nothing
        eng().destroy(a.entity());
        run(1);
    }
}

TEST_F(AspirationTest, TheBallAtTheCentreFeelsNothing) {
    aspiration& a = zone(1.0f);
    putBall({0, 0});
    run(1);
    ASSERT_TRUE(a.aspiring());
    putBall({0, 0});
    run(1);
    EXPECT_EQ(ballBody->velocity(), (core::Vec2{0, 0}));
}

TEST_F(AspirationTest, ABodyWithoutTheBallMarkChangesNothing) {
    aspiration& a = zone(1.0f);
    engine::Entity& rock = entity("Rock", {1, 0});
    auto& rb = body(rock);
    circle(rock, 0.3f);
    run(2);
    EXPECT_FALSE(a.aspiring());
    EXPECT_EQ(rb.velocity(), (core::Vec2{0, 0}));
    // The ball inside, a stranger leaving: the ball is still drawn.
    putBall({0, 2});
    run(1);
    rock.transform().setPosition({20, 0, 0});
    run(1);
    EXPECT_TRUE(a.aspiring());
}

TEST_F(AspirationTest, AZoneDrawsABallInFromItsEdgeAndHoldsItThere) {
    aspiration& a = zone(0.3f);
    putBall({2.8f, 0}, {3.0f, 0.0f}); // heading out
    for (int i = 0; i < 300; ++i)
        run(1);
    EXPECT_TRUE(a.aspiring());
    EXPECT_LT(ballEntity->transform().position().x, 3.2f);
}
