// Triggers: one enter and one leave per collider pair, whatever kinds of bodies meet.

#include "engine/entity.h"
#include "support.h"

#include <functional>
#include <string>

namespace test {
namespace {

using engine::BodyType;

class Triggers : public EngineTest {
protected:
    void SetUp() override { physics().setGravity({0, 0}); }
    // A static trigger zone at the origin, 2 x 2.
    Probe& zone() {
        engine::Entity& z = entity("Zone", {0, 0});
        box(z, {2, 2}, true);
        return probe(z, "zone");
    }
    // A ball that crosses the zone from left to right at 5 units per second.
    Probe& ball(const std::string& name, float y) {
        engine::Entity& b = entity(name, {-3, y});
        body(b).setVelocity({5, 0});
        circle(b, 0.25f);
        return probe(b, name);
    }
};

TEST_F(Triggers, ABodyPassingThroughATriggerHearsOneEnterAndOneLeave) {
    Probe& z = zone();
    Probe& b = ball("Ball", 0);
    run(80, 0.02); // 1.6 s: well past the zone
    EXPECT_EQ(z.triggerOthers, (std::vector<std::string>{"+Ball", "-Ball"}));
    EXPECT_EQ(b.triggerOthers, (std::vector<std::string>{"+Zone", "-Zone"}));
    EXPECT_LT(journalIndex("zone enter Ball"), journalIndex("zone leave Ball"));
}

TEST_F(Triggers, EachPairEntersAndLeavesOnItsOwn) {
    Probe& z = zone();
    ball("Low", -0.5f);
    ball("High", 0.5f);
    run(80, 0.02);
    EXPECT_EQ(z.triggerEnters, 2);
    EXPECT_EQ(z.triggerExits, 2);
    EXPECT_EQ(z.triggerOthers, (std::vector<std::string>{"+Low", "+High", "-Low", "-High"}));
}

TEST_F(Triggers, TwoCollidersOfOneBodyEachMakeTheirOwnPair) {
    Probe& z = zone();
    engine::Entity& b = entity("Twin", {-3, 0});
    body(b).setVelocity({5, 0});
    circle(b, 0.25f);
    box(b, {0.2f, 0.2f});
    run(80, 0.02);
    EXPECT_EQ(z.triggerEnters, 2);
    EXPECT_EQ(z.triggerExits, 2);
}

TEST_F(Triggers, ABehaviourThatBuildsAStageWhileHearingAnEnterLetsTheOthersBeHeard) {
    // The zone's behaviour raises many colliders on its first enter (as a spawner or a stage
    // placed from a trigger does); the other enter of the same step is still heard, once.
    struct Builder : engine::Behaviour {
        std::function<void()> build;
        int heard = 0;
        void onTriggerEnter(engine::Collider&) override {
            if (heard++ == 0) build();
        }
    };
    Probe& z = zone();
    auto& builder = z.entity().addComponent<Builder>();
    builder.build = [this] {
        for (int i = 0; i < 300; ++i)
            box(entity("Block" + std::to_string(i), {20.0f + static_cast<float>(i), 20.0f}), {0.5f, 0.5f});
    };
    ball("Low", -0.5f);
    ball("High", 0.5f);
    run(80, 0.02);
    EXPECT_EQ(builder.heard, 2);
    EXPECT_EQ(z.triggerOthers, (std::vector<std::string>{"+Low", "+High", "-Low", "-High"}));
}

struct MoverCase {
    const char* name;
    BodyType moverType; // the body that moves into place
    bool moverIsTrigger;
};

class TriggerBodyKinds : public Triggers, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(TriggerBodyKinds, AMovedBodyEntersAndLeavesAStaticCounterpart) {
    const MoverCase& c = GetParam();
    engine::Entity& still = entity("Still", {0, 0});
    box(still, {2, 2}, !c.moverIsTrigger);
    Probe& stillProbe = probe(still, "still");
    engine::Entity& mover = entity("Mover", {-5, 0});
    body(mover, c.moverType);
    box(mover, {0.5f, 0.5f}, c.moverIsTrigger);
    eng().frame(0.02);
    EXPECT_EQ(stillProbe.triggerEnters, 0);
    mover.transform().setPosition({0.2f, 0, 0});
    eng().frame(0.02);
    EXPECT_EQ(stillProbe.triggerOthers, (std::vector<std::string>{"+Mover"}));
    eng().frame(0.02);
    EXPECT_EQ(stillProbe.triggerEnters, 1) << "staying inside is not a new entry";
    mover.transform().setPosition({5, 0, 0});
    eng().frame(0.02);
    EXPECT_EQ(stillProbe.triggerOthers, (std::vector<std::string>{"+Mover", "-Mover"}));
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerBodyKinds,
    ::testing::Values(MoverCase{"KinematicIntoStaticTrigger", BodyType::Kinematic, false},
                      MoverCase{"DynamicIntoStaticTrigger", BodyType::Dynamic, false},
                      MoverCase{"KinematicTriggerOntoStaticSolid", BodyType::Kinematic, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, StaticCollidersNeverMeetATrigger) {
    // Neither a collider without a body nor one on a static body is ever moving into anything.
    Probe& z = zone();
    box(entity("Wall", {0, 0}), {1, 1});
    engine::Entity& post = entity("Post", {0.5f, 0});
    body(post, BodyType::Static);
    box(post, {0.5f, 0.5f});
    run(3, 0.02);
    EXPECT_EQ(z.triggerEnters, 0);
}

TEST_F(Triggers, RemovingABodyInsideATriggerEndsThePairWithoutALeave) {
    Probe& z = zone();
    engine::Entity& b = entity("Ball", {0, 0});
    body(b);
    circle(b, 0.25f);
    eng().frame(0.02);
    ASSERT_EQ(z.triggerEnters, 1);
    scene().destroy(b);
    run(3, 0.02);
    EXPECT_EQ(z.triggerExits, 0) << "there is no one left to name";
}

TEST_F(Triggers, AStaticTriggerPlacedBeforeAWorldShiftIsEnteredWhereItNowIs) {
    // The zone and the ball start far from the origin; the shift brings both back. A trigger that
    // still looked for overlaps where it stood before the shift would never see the ball.
    engine::Entity& z = entity("Zone", {900, 400});
    box(z, {2, 2}, true);
    Probe& zp = probe(z, "zone");
    engine::Entity& b = entity("Ball", {897, 400});
    engine::RigidBody& rb = body(b);
    circle(b, 0.25f);
    Probe& bp = probe(b, "Ball");
    eng().frame(0.02);
    physics().shiftOrigin({900, 400, 0});
    rb.setVelocity({5, 0});
    run(80, 0.02);
    EXPECT_EQ(zp.triggerOthers, (std::vector<std::string>{"+Ball", "-Ball"}));
    EXPECT_EQ(bp.triggerOthers, (std::vector<std::string>{"+Zone", "-Zone"}));
}

} // namespace
} // namespace test
