// The edges of a Volcano run: leaving the stage sideways, the lava's surface, the resting view, and the
// screens that end a run going through the loading screen.

#include "climb/cameracode.h"
#include "climb/lava.h"
#include "climb/resurrect.h"
#include "climb/screens.h"
#include "core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "loading/loadingscreen.h"
#include "run_fixture.h"

namespace runtest {
namespace {

class RunEdges : public RunTest {
protected:
    // Holds the ball still at `at`, as a gadget would.
    void holdBallAt(core::Vec3 at) {
        dropBallAt(at);
        ballEntity().getComponent<engine::RigidBody>()->setType(engine::BodyType::Kinematic);
    }
    bool loadingScreenOpen() {
        return eng().persistent().findComponent<lc::Loadingscreen>() != nullptr ||
               scene().findComponent<lc::Loadingscreen>() != nullptr;
    }
};

TEST_F(RunEdges, TheRunEndsWhenTheRigLeavesTheStageSideways) {
    open();
    run(60);
    ASSERT_TRUE(theBall().alive);
    // The ball slips past the wall; the rig follows it there and reaches the area beyond.
    holdBallAt({7.0f, 5.0f, 0});
    run(120);
    EXPECT_FALSE(theBall().alive);
}

TEST_F(RunEdges, TheRigInsideTheStageEndsNothing) {
    open();
    run(60);
    holdBallAt({3.5f, 5.0f, 0});
    run(120);
    EXPECT_TRUE(theBall().alive);
}

struct SurfaceCase {
    const char* name;
    float surfaceOverBallBottom; // where the drawn lava surface stands relative to the ball's lowest point
    bool dies;
};

void PrintTo(const SurfaceCase& c, std::ostream* os) {
    *os << c.name;
}

class LavaSurface : public RunEdges, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(LavaSurface, TheLavaKillsWhereItsSurfaceIsDrawn) {
    open();
    run(60);
    engine::Entity* lava = scene().find("/Lava");
    ASSERT_NE(lava, nullptr);
    lava->getComponent<climb::Lava>()->volcan = false; // it stays where it is put
    const core::Vec3 at{0, 40, 0};
    holdBallAt(at);
    const float radius = ballEntity().getComponent<engine::CircleCollider>()->radius;
    const float drawnTop =
        scene().find("/Lava/Middle")->getComponent<engine::SpriteRenderer>()->bounds().max.y;
    const float surfaceOverOrigin = drawnTop - lava->transform().position().y;
    lava->transform().setPosition(
        {0, at.y - radius - surfaceOverOrigin + GetParam().surfaceOverBallBottom, 0});
    run(5);
    EXPECT_EQ(!theBall().alive, GetParam().dies);
}

INSTANTIATE_TEST_SUITE_P(RunEdges, LavaSurface,
                         ::testing::Values(SurfaceCase{"JustOverTheBall", 0.1f, true},
                                           SurfaceCase{"JustUnderTheBall", -0.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunEdges, TheViewAtRestIsAboutTenUnitsWideAndEighteenHigh) {
    open();
    holdBallAt({0, 1, 0});
    run(600);
    const engine::Entity* rig = scene().find("/Rig");
    ASSERT_NE(rig, nullptr);
    const auto* cam = scene().find("/Rig/Camera")->getComponent<engine::Camera>();
    const float height = 2.0f * cam->orthographicSize;
    EXPECT_NEAR(height, 17.7f, 0.1f);
    EXPECT_NEAR(height * 9.0f / 16.0f, 10.0f, 0.1f) << "a 9:16 phone shows about one stage's width";
}

TEST_F(RunEdges, LeavingFromThePauseOrTheGameOverScreenGoesThroughTheLoadingScreen) {
    core::LogCapture log;
    open();
    run(30);
    auto* pause = scene().findComponent<climb::Pause>();
    ASSERT_NE(pause, nullptr);
    pause->Leaving();
    EXPECT_TRUE(loadingScreenOpen());

    open();
    run(30);
    theBall().Death();
    run(2);
    scene().findComponent<climb::resurrect>()->Skip();
    run(2);
    auto* over = scene().findComponent<climb::gameover>();
    ASSERT_NE(over, nullptr) << "declining the revive shows the game-over screen";
    over->Leaving();
    EXPECT_TRUE(loadingScreenOpen());
    EXPECT_FALSE(log.contains(core::LogLevel::Error, "loading screen"));
}

TEST_F(RunEdges, ReplayingOpensTheSceneTheLevelMarkerNames) {
    core::LogCapture log;
    open();
    run(30);
    theBall().Death();
    run(2);
    scene().findComponent<climb::resurrect>()->Skip();
    run(2);
    auto* over = scene().findComponent<climb::gameover>();
    ASSERT_NE(over, nullptr);
    over->Replaying();
    run(2);
    EXPECT_EQ(scene().name(), "Volcano");
    bindBall();
    EXPECT_FALSE(log.contains("No level marker"));
    EXPECT_TRUE(theBall().alive) << "a fresh run";
}

} // namespace
} // namespace runtest
