// start deferral: a behaviour's start runs before its first frame or physics step, never inside the
// call that created it.

#include "engine/entity.h"
#include "engine/loader.h"
#include "support.h"

namespace test {
namespace {

class Start : public EngineTest {};

TEST_F(Start, CloneStartsOnlyAtTheNextFrameAndSeesAFieldSetAfterCloning) {
    engine::Entity& clone = eng().instantiate(eng().loader().templateNamed("test/probe"), {0, 0, 0});
    Probe* p = clone.getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->started());
    EXPECT_EQ(journalIndex("clone start value=1"), -1);
    p->value = 7.0f;
    eng().frame(1.0 / 60.0); // no physics step in this frame
    ASSERT_EQ(eng().lastFrameSteps(), 0);
    EXPECT_EQ(journalIndex("clone start value=1"), -1);
    EXPECT_EQ(journalIndex("clone start value=7"), 0);
    EXPECT_LT(journalIndex("clone start value=7"), journalIndex("clone frame"));
}

TEST_F(Start, StartRunsBeforeTheFirstPhysicsStep) {
    eng().instantiate(eng().loader().templateNamed("test/probe"), {0, 0, 0});
    eng().frame(0.02);
    ASSERT_EQ(eng().lastFrameSteps(), 1);
    EXPECT_EQ(journalIndex("clone start value=1"), 0);
    EXPECT_LT(journalIndex("clone start value=1"), journalIndex("clone physics"));
}

TEST_F(Start, ABehaviourAddedDuringAFrameStartsBeforeItsOwnFirstStep) {
    // A behaviour that clones the probe template in its frame step: the clone starts in the same
    // frame's start pass or the next one, but always before its first frame call.
    struct Spawner : engine::Behaviour {
        bool done = false;
        void frame(float) override {
            if (done) return;
            done = true;
            engine().instantiate(engine().loader().templateNamed("test/probe"), {0, 0, 0});
            journal().push_back("spawned");
        }
    };
    entity("S", {0, 0}).addComponent<Spawner>();
    eng().frame(1.0 / 60.0);
    eng().frame(1.0 / 60.0);
    EXPECT_LT(journalIndex("spawned"), journalIndex("clone start value=1"));
    EXPECT_LT(journalIndex("clone start value=1"), journalIndex("clone frame"));
    EXPECT_LT(journalIndex("clone start value=1"), journalIndex("clone physics"));
}

TEST_F(Start, AHiddenBehaviourStartsWhenItIsFirstShown) {
    engine::Entity& e = entity("E", {0, 0});
    e.setActive(false);
    probe(e, "hidden");
    eng().frame(0.02);
    EXPECT_EQ(journalIndex("hidden start value=0"), -1);
    e.setActive(true);
    eng().frame(0.02);
    EXPECT_EQ(journalIndex("hidden start value=0"), 0);
}

} // namespace
} // namespace test
