// Pipes: the ride out of the physics, its length, the throw out of the far end, mirroring, and
// chains of pipes.
#include "core/log.h"
#include "curves/spline.h"
#include "engine/physics/rigid_body.h"
#include "gadgets/pipe.h"
#include "support.h"

#include <cmath>

// The class shares its name with the system call, so the tests name it in full.
using Pipe = gadgets::pipe;

namespace {

class PipeTest : public test::GadgetTest {
protected:
    PipeTest() {
        ballEntity = &ballAt({0, -5});
        ballBody = ballEntity->getComponent<engine::RigidBody>();
    }
    // A pipe at `at` whose curve runs from (0, 0) up and off to the right, ending along (1, 1).
    Pipe& tube(core::Vec2 at, float scaleX = 1.0f,
               std::array<core::Vec3, 4> points = {core::Vec3{0, 0, 0}, {0, 2, 0}, {1, 3, 0}, {2, 4, 0}}) {
        engine::Entity& e = entity("Pipe", at);
        e.transform().setLocalScale({scaleX, 1.0f, 1.0f});
        circle(e, 0.4f, true);
        e.addComponent<curves::spline>().points = points;
        return e.addComponent<Pipe>();
    }
    // Sends the ball into the mouth at `mouth` from below at `speed` (at rest when 0).
    void enter(const Pipe& p, core::Vec2 mouth, float speed) {
        ballEntity->transform().setPosition({mouth.x, mouth.y - (speed > 0 ? 0.6f : 0.0f), 0});
        ballBody->setVelocity({0.0f, speed});
        for (int i = 0; i < 20 && !p.lerping; ++i)
            run(1);
    }
    core::Vec2 ballAtNow() const {
        const core::Vec3 p = ballEntity->transform().position();
        return {p.x, p.y};
    }
    bool ballFree() const {
        return ballBody->simulated() && ballEntity->getComponent<engine::CircleCollider>()->enabled();
    }

    engine::Entity* ballEntity = nullptr;
    engine::RigidBody* ballBody = nullptr;
};

} // namespace

TEST_F(PipeTest, ABallEnteringAtRestRidesForThreeSecondsAndLeavesStill) {
    Pipe& p = tube({0, 0});
    run(1);
    enter(p, {0, 0}, 0.0f);
    ASSERT_TRUE(p.lerping);
    EXPECT_FLOAT_EQ(p.speed, 1.0f);
    EXPECT_FALSE(ballFree());
    run(147); // 2.96 s of riding after the entry step
    EXPECT_TRUE(p.lerping);
    run(3);
    EXPECT_FALSE(p.lerping);
    EXPECT_TRUE(ballFree());
    EXPECT_NEAR(ballBody->velocity().length(), 0.0f, 1e-4f);
    EXPECT_NEAR(ballAtNow().x, 2.0f, 0.1f); // left at the curve's end
    EXPECT_NEAR(ballAtNow().y, 4.0f, 0.1f);
}

TEST_F(PipeTest, TheExitVelocityIsTwiceTheEntrySpeedAlongTheEndTangentMirroredByScale) {
    for (float scaleX : {1.0f, -1.0f, -2.0f}) {
        SCOPED_TRACE(scaleX);
        Pipe& p = tube({0, 0}, scaleX);
        run(1);
        enter(p, {0, 0}, 6.0f);
        ASSERT_TRUE(p.lerping);
        const float speed = 1.0f + 0.25f * ballBody->velocity().length();
        EXPECT_FLOAT_EQ(p.speed, speed);
        // Halfway along, the ball is on the mirrored curve.
        const float half = 1.5f / speed;
        seconds(half);
        const core::Vec3 b = p.spliny->Place(p.T);
        EXPECT_NEAR(ballAtNow().x, b.x * scaleX, 1e-3f);
        EXPECT_NEAR(ballAtNow().y, b.y, 1e-3f);
        const float v = ballBody->velocity().length();
        for (int i = 0; i < 200 && p.lerping; ++i)
            run(1);
        ASSERT_FALSE(p.lerping);
        const float d = 1.0f / std::sqrt(2.0f);
        EXPECT_NEAR(ballBody->velocity().x, scaleX * 2.0f * d * v, 1e-3f);
        EXPECT_NEAR(ballBody->velocity().y, 2.0f * d * v, 1e-3f);
        eng().destroy(p.entity());
        run(1);
    }
}

TEST_F(PipeTest, TheMouthSitsAtTheCurvesStartAndThePiecesAtItsEnds) {
    Pipe& p = tube({1, 1}, -1.0f, {core::Vec3{1, 0, 0}, {1, 2, 0}, {3, 3, 0}, {4, 4, 0}});
    engine::Entity& mouth = entity("Mouth", {1, 1}, &p.entity());
    engine::Entity& exit = entity("Exit", {1, 1}, &p.entity());
    p.aspi = &mouth;
    p.expi = &exit;
    run(1);
    EXPECT_EQ(p.entity().getComponent<engine::CircleCollider>()->offset, (core::Vec2{1, 0}));
    EXPECT_NEAR(mouth.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(mouth.transform().position().y, 1.0f, 1e-5f);
    const core::Vec3 end = p.spliny->Place(0.99f);
    EXPECT_NEAR(exit.transform().position().x, 1.0f - end.x, 1e-5f);
    EXPECT_NEAR(exit.transform().position().y, 1.0f + end.y, 1e-5f);
    // The mirrored mouth takes a ball at its mirrored place.
    enter(p, {0, 1}, 2.0f);
    EXPECT_TRUE(p.lerping);
}

TEST_F(PipeTest, AReleaseWritesTheExitTangentToTheLog) {
    Pipe& p = tube({0, 0});
    run(1);
    enter(p, {0, 0}, 8.0f);
    core::LogCapture log;
    for (int i = 0; i < 200 && p.lerping; ++i)
        run(1);
    EXPECT_TRUE(log.contains(core::LogLevel::Info, "3"));
}

TEST_F(PipeTest, AChainedPipeTakesTheBallOverAtItsStartWithTheFirstPipesSpeed) {
    Pipe& first = tube({0, 0}, 1.0f, {core::Vec3{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}});
    Pipe& second = tube({0, 3}, 1.0f, {core::Vec3{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}});
    first.nexttube = &second.entity();
    run(1);
    enter(first, {0, 0}, 4.0f);
    ASSERT_TRUE(first.lerping);
    const float speed = first.speed;
    const float v = ballBody->velocity().length();
    for (int i = 0; i < 400 && first.lerping; ++i)
        run(1);
    EXPECT_FALSE(first.lerping);
    ASSERT_TRUE(second.lerping);
    EXPECT_FLOAT_EQ(second.speed, speed);
    EXPECT_LT(second.T, 0.05f);
    EXPECT_FALSE(ballFree()); // still out of the physics between the two
    int frames = 0;
    for (; frames < 400 && second.lerping; ++frames)
        run(1);
    EXPECT_NEAR(frames * 0.02f, 3.0f / speed, 0.05f);
    EXPECT_TRUE(ballFree());
    // Out of the second pipe's end, along (1, -1), at twice the first entry's speed.
    const float d = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(ballBody->velocity().x, 2.0f * d * v, 1e-3f);
    EXPECT_NEAR(ballBody->velocity().y, -2.0f * d * v, 1e-3f);
}

TEST_F(PipeTest, PipesThatLoopOrANexttubeThatIsNoPipeLetTheBallOut) {
    Pipe& a = tube({0, 0});
    Pipe& b = tube({20, 0});
    engine::Entity& nothing = entity("Nothing", {40, 0});
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        a.nexttube = row == 0 ? &b.entity() : &nothing;
        b.nexttube = &a.entity();
        run(1);
        enter(a, {0, 0}, 2.0f);
        ASSERT_TRUE(a.lerping);
        core::LogCapture log;
        for (int i = 0; i < 400 && a.lerping; ++i)
            run(1);
        EXPECT_FALSE(b.lerping);
        EXPECT_TRUE(ballFree());
        EXPECT_TRUE(log.contains(core::LogLevel::Warning, "nexttube"));
        ballBody->setVelocity({0, 0});
        ballEntity->transform().setPosition({-10, -10, 0});
        run(2);
    }
}

TEST_F(PipeTest, APipeRemovedDuringARideLetsTheBallGo) {
    Pipe& p = tube({0, 0});
    run(1);
    enter(p, {0, 0}, 3.0f);
    ASSERT_TRUE(p.lerping);
    run(10);
    eng().destroy(p.entity());
    run(1);
    EXPECT_TRUE(ballFree());
}
