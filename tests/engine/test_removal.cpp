// Removal: at once, where every reference reads null immediately, or after a delay of scaled time.

#include "engine/entity.h"
#include "support.h"

namespace test {
namespace {

class Removal : public EngineTest {};

TEST_F(Removal, RemovalAtOnceMakesReferencesReadNullImmediately) {
    engine::Entity& e = entity("Crate", {0, 0});
    engine::Entity& child = entity("Lid", {0, 1}, &e);
    Probe& p = probe(e, "crate");
    engine::Ref<engine::Entity> ref(e), childRef(child);
    engine::Ref<Probe> probeRef(p);
    scene().destroy(e);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(scene().find("Crate"), nullptr);
    EXPECT_EQ(journalIndex("crate removed"), 0);
    eng().frame(1.0 / 60.0);
    EXPECT_TRUE(scene().entities().empty()) << "freed at the end of the frame";
}

TEST_F(Removal, DelayedRemovalWaitsForScaledTime) {
    engine::Entity& e = entity("Crate", {0, 0});
    body(e);
    box(e, {1, 1});
    Probe& p = probe(e, "crate");
    engine::Ref<engine::Entity> ref(e);
    engine::Ref<engine::RigidBody> bodyRef(e.getComponent<engine::RigidBody>());
    eng().time().setTimeScale(0.5f);
    scene().destroy(e, 0.3); // 0.6 s of real time at half speed
    run(5, 0.1);             // 0.25 s of scaled time
    EXPECT_TRUE(ref);
    EXPECT_GT(p.physicsSteps, 0) << "it keeps running until it goes";
    EXPECT_EQ(journalIndex("crate removed"), -1);
    run(2, 0.1); // 0.35 s
    EXPECT_FALSE(ref);
    EXPECT_FALSE(bodyRef);
    EXPECT_GE(journalIndex("crate removed"), 0);
    EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(Removal, DelayedRemovalIsFrozenAtTimeScaleZero) {
    engine::Entity& e = entity("Crate", {0, 0});
    engine::Ref<engine::Entity> ref(e);
    scene().destroy(e, 0.05);
    eng().time().setTimeScale(0.0f);
    run(10, 0.1);
    EXPECT_TRUE(ref);
    eng().time().setTimeScale(1.0f);
    run(1, 0.1);
    EXPECT_FALSE(ref);
}

TEST_F(Removal, RemovingDuringAPhysicsStepStopsItsLaterCallsAtOnce) {
    // The first probe removes the second from its physics step; the second hears nothing more.
    struct Remover : engine::Behaviour {
        engine::Entity* victim = nullptr;
        void physicsStep(float) override {
            if (victim) scene().destroy(*victim);
            victim = nullptr;
        }
    };
    engine::Entity& a = entity("A", {0, 0});
    engine::Entity& b = entity("B", {0, 0});
    a.addComponent<Remover>().victim = &b;
    probe(b, "b");
    eng().frame(0.02);
    EXPECT_EQ(journalIndex("b physics"), -1);
    EXPECT_EQ(journalIndex("b removed"), 1) << "after its start";
}

} // namespace
} // namespace test
