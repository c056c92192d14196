// The frame: how many physics steps a frame runs, and where physics-step calls and events fall.

#include "engine/entity.h"
#include "support.h"

namespace test {
namespace {

using engine::BodyType;

class Frame : public EngineTest {};

TEST_F(Frame, FramesOfOneSixtiethRunZeroOrOneStepAndFiveEverySix) {
    Probe& p = probe(entity("P", {0, 0}), "p");
    std::vector<int> steps;
    for (int i = 0; i < 12; ++i) {
        eng().frame(1.0 / 60.0);
        steps.push_back(eng().lastFrameSteps());
    }
    for (int s : steps)
        EXPECT_TRUE(s == 0 || s == 1);
    EXPECT_EQ(steps[0], 0) << "the first 1/60 s frame holds less than one step";
    EXPECT_EQ(p.physicsSteps, 10);
}

struct StepCase {
    double dt;
    int steps;
};
class FrameSteps : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FrameSteps, AFrameRunsAsManyStepsAsItsTimeHolds) {
    Probe& p = probe(entity("P", {0, 0}), "p");
    eng().frame(GetParam().dt);
    EXPECT_EQ(eng().lastFrameSteps(), GetParam().steps);
    EXPECT_EQ(p.physicsSteps, GetParam().steps);
    EXPECT_EQ(journalIndex("p frame") >= 0, true) << "the frame step runs with or without physics";
}

INSTANTIATE_TEST_SUITE_P(Frame, FrameSteps,
                         ::testing::Values(StepCase{0.01, 0}, StepCase{0.02, 1}, StepCase{0.1, 5},
                                           StepCase{1.0, 16})); // a stall counts as 1/3 s

TEST_F(Frame, PhysicsStepRunsBeforeTheWorldAdvances) {
    physics().setGravity({0, 0});
    engine::Entity& e = entity("Mover", {0, 0});
    engine::RigidBody& rb = body(e);
    circle(e, 0.5f);
    // A behaviour that sets the velocity in its physics step: the same step moves the body.
    struct Pusher : engine::Behaviour {
        engine::RigidBody* rb = nullptr;
        void physicsStep(float) override { rb->setVelocity({1, 0}); }
    };
    e.addComponent<Pusher>().rb = &rb;
    eng().frame(0.02);
    EXPECT_NEAR(e.transform().position().x, 0.02f, 1e-5f);
}

TEST_F(Frame, AStepsEventsComeAfterItsPhysicsStepCallsAndBeforeTheNext) {
    // A ball falls into a trigger; the step that moves it in reports the entry after its own
    // physics-step call and before the engine's after-step hook.
    engine::Entity& zone = entity("Zone", {0, 0});
    box(zone, {4, 1}, true);
    Probe& zp = probe(zone, "zone");
    engine::Entity& ball = entity("Ball", {0, 0.8f});
    body(ball).gravityScale = 0.0f;
    circle(ball, 0.25f);
    ball.getComponent<engine::RigidBody>()->setVelocity({0, -5});
    int step = 0;
    eng().afterPhysicsStep = [&] { journal().push_back("after " + std::to_string(++step)); };
    float yAtPhysics = 0.0f;
    struct Watch : engine::Behaviour {
        float* out;
        void physicsStep(float) override { *out = entity().transform().position().y; }
    };
    ball.addComponent<Watch>().out = &yAtPhysics;
    eng().frame(0.02);
    ASSERT_EQ(zp.triggerEnters, 1);
    EXPECT_NEAR(yAtPhysics, 0.8f, 1e-6f) << "the physics step saw the pose from before the step";
    EXPECT_LT(journalIndex("zone physics"), journalIndex("zone enter Ball"));
    EXPECT_LT(journalIndex("zone enter Ball"), journalIndex("after 1"));
    EXPECT_LT(journalIndex("after 1"), journalIndex("zone frame"));
}

} // namespace
} // namespace test
