// Time scale: 0 freezes physics steps and timed sequences, and frames see a zero dt.

#include "engine/entity.h"
#include "support.h"

namespace test {
namespace {

class TimeScale : public EngineTest {};

TEST_F(TimeScale, ZeroFreezesStepsSequencesAndFrameTime) {
    engine::Entity& e = entity("Ball", {0, 5});
    body(e);
    circle(e, 0.5f);
    Probe& p = probe(e, "p");
    struct Timer : engine::Behaviour {
        bool fired = false;
        void start() override { startSequence(run()); }
        engine::Sequence run() {
            co_await engine::wait(0.1);
            fired = true;
        }
    };
    Timer& timer = e.addComponent<Timer>();
    eng().frame(0.02); // starts everything
    const float y = e.transform().position().y;
    const int steps = p.physicsSteps;

    eng().time().setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) {
        eng().frame(0.1);
        EXPECT_EQ(eng().lastFrameSteps(), 0);
    }
    EXPECT_EQ(p.physicsSteps, steps);
    EXPECT_EQ(p.lastFrameDt, 0.0f);
    EXPECT_EQ(e.transform().position().y, y);
    EXPECT_FALSE(timer.fired);

    eng().time().setTimeScale(1.0f);
    eng().frame(0.1);
    eng().frame(0.1);
    EXPECT_GT(p.physicsSteps, steps);
    EXPECT_LT(e.transform().position().y, y);
    EXPECT_TRUE(timer.fired);
}

TEST_F(TimeScale, HalfSpeedRunsHalfTheSteps) {
    Probe& p = probe(entity("P", {0, 0}), "p");
    eng().time().setTimeScale(0.5f);
    eng().frame(0.2);
    EXPECT_EQ(p.physicsSteps, 5);
    EXPECT_FLOAT_EQ(p.lastFrameDt, 0.1f);
    EXPECT_FLOAT_EQ(p.lastPhysicsDt, 0.02f);
}

} // namespace
} // namespace test

namespace test {
namespace {

// A clock set far out (an edited run file, a stray call) never spins one frame for ever.
TEST_F(TimeScale, AClockSetFarOutRunsABoundedNumberOfStepsAFrame) {
    engine::Time::Clock c = eng().time().clock();
    c.lag = 1e300;
    c.timeScale = 1e30f;
    eng().time().setClock(c);
    EXPECT_LE(eng().time().timeScale(), engine::Time::kMaxTimeScale);
    for (int i = 0; i < 3; ++i) {
        eng().frame(1.0 / 3.0);
        EXPECT_LE(eng().lastFrameSteps(), engine::Time::kMaxStepsPerFrame);
    }
    eng().time().setTimeScale(1.0f);
    eng().frame(1.0 / 60.0);
    EXPECT_LE(eng().lastFrameSteps(), 1) << "nothing is owed from the runaway frames";
}

} // namespace
} // namespace test
