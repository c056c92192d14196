/*
 * Checks how the Manager builds the endless shaft: which templates it may draw at a level, how
 * each new stage joins the last, when old stages are dropped and when the whole world is moved
 * back towards the origin. A stage's trigger asks for the next stage when the ball enters; most
 * tests skip the physics and call nextstage() or onTriggerEnter() themselves. The template lists
 * must be filled by build() before begin(), which places the first two stages.
 */
#include "climb/stage.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"
#include "support.h"

#include <map>

using namespace climbtest;

namespace {

class StageChain : public ClimbTest {
protected:
    climb::Playermanager* k = nullptr;
    climb::ball* b = nullptr;
    climb::Manager* m = nullptr;

    // Sets up keeper, ball and Manager but does not start the scene, so a test can still change
    // them before begin(). Gravity is off to keep the ball from falling through triggers and
    // adding stages of its own. The start of the run adds a template from gG to Stages1, so with
    // the defaults stages/a is listed there twice.
    void build(std::vector<std::string> g1, std::vector<std::string> g2 = {},
               std::vector<std::string> gG = {"stages/a"}) {
        k = &keeper();
        b = &makeBall({0, 1}, k);
        b->entity().getComponent<engine::RigidBody>()->gravityScale = 0.0f;
        m = &makeManager(*b);
        for (auto& n : g1)
            m->Stages1.push_back(tpl(n));
        for (auto& n : g2)
            m->Stages2.push_back(tpl(n));
        for (auto& n : gG)
            m->StagesG.push_back(tpl(n));
    }
    climb::stage& stageOf(engine::Entity* e) { return *e->getComponent<climb::stage>(); }
};

} // namespace

TEST_F(StageChain, LevelRisesAtEachThresholdAndNotBefore) {
    build({"stages/a"});
    begin();
    // Each threshold is tried just below and exactly on it, so 60 already counts as level 2. The
    // 5000 shows that level 5 is the last.
    const std::vector<std::pair<float, int>> table = {{0.0f, 1},   {59.99f, 1},  {60.0f, 2},  {119.99f, 2},
                                                      {120.0f, 3}, {199.99f, 3}, {200.0f, 4}, {299.99f, 4},
                                                      {300.0f, 5}, {5000.0f, 5}};
    for (auto [height, level] : table) {
        k->metering = height;
        EXPECT_EQ(m->Leveling(), level) << "at height " << height;
    }
}

TEST_F(StageChain, RunStartPlacesTwoStagesOnTheStartingGoalAndOpensAWindowOfThree) {
    build({"stages/a", "stages/c"});
    begin();
    ASSERT_EQ(m->goals.size(), 3u);
    ASSERT_EQ(m->loaded.size(), 2u);
    EXPECT_EQ(m->pass, 2);
    EXPECT_EQ(stageOf(m->loaded[0].get()).xd, 1); // the first stage always enters with code 1
    EXPECT_EQ(m->loaded[0]->transform().position(), (core::Vec3{0, 0, 0}));
    EXPECT_EQ(m->loaded[1]->transform().position().y, 10.0f);
    EXPECT_EQ(m->goals[2]->transform().position().y, 20.0f);
    EXPECT_EQ(m->listing[0], &m->Stages1);
}

TEST_F(StageChain, LevelOneDrawsOnlyFromTheFirstGroupAndItsExtraTemplate) {
    build({"stages/a"}, {"stages/b"}, {"stages/d", "stages/e"});
    begin();
    // StagesG's last template is never drawn; with two, the first always joins.
    ASSERT_EQ(m->Stages1.size(), 2u);
    EXPECT_EQ(m->Stages1[1], tpl("stages/d"));
    std::map<const engine::Template*, int> seen;
    // With two templates to draw from, 200 draws all but rule out missing one by chance, so a zero
    // count means it is not in the pool.
    for (int i = 0; i < 200; ++i)
        ++seen[m->Randomizing(1, 1).get()];
    EXPECT_GT(seen[tpl("stages/a").get()], 0);
    EXPECT_GT(seen[tpl("stages/d").get()], 0);
    EXPECT_EQ(seen[tpl("stages/b").get()], 0);
}

TEST_F(StageChain, ATemplateInTwoGroupsIsTwiceAsLikely) {
    build({"stages/a"}, {"stages/a", "stages/b"}, {"stages/e"});
    begin();
    int a = 0, bb = 0;
    for (int i = 0; i < 6000; ++i)
        (m->Randomizing(5, 1) == tpl("stages/a") ? a : bb)++;
    // stages/a is listed twice and stages/b once, so about 4000 draws to 2000 are expected. The
    // standard deviation is about 37 draws, and a ratio of 2.25 would take some 4154 hits, so
    // chance alone rarely fails this.
    EXPECT_NEAR(static_cast<double>(a) / bb, 2.0, 0.25);
}

TEST_F(StageChain, NoMatchingTemplateGivesNone) {
    build({"stages/a"});
    begin();
    EXPECT_EQ(m->Randomizing(5, 42), nullptr);
}

TEST_F(StageChain, EveryStageEntersWithThePreviousExitCode) {
    build({"stages/a", "stages/c", "stages/d", "stages/e"}, {}, {"stages/b"});
    begin();
    for (int i = 0; i < 30; ++i)
        m->nextstage();
    // Only the last six stages are still loaded, so this compares five joins.
    for (size_t i = 1; i < m->loaded.size(); ++i)
        EXPECT_EQ(stageOf(m->loaded[i].get()).xd, stageOf(m->loaded[i - 1].get()).xdend);
}

TEST_F(StageChain, SixStagesAreKeptFromTheSeventhPlacementOn) {
    build({"stages/a"});
    begin();
    // A copy of the reference, so it outlives the list's own entry and turns false once the entity
    // is destroyed.
    engine::Ref<engine::Entity> firstPlaced = m->loaded[0];
    for (int i = 0; i < 4; ++i)
        m->nextstage();
    EXPECT_EQ(m->loaded.size(), 6u);
    EXPECT_TRUE(firstPlaced);
    m->nextstage(); // the seventh placement
    EXPECT_EQ(m->loaded.size(), 6u);
    EXPECT_FALSE(firstPlaced);
    EXPECT_EQ(m->pass, 6);
    for (int i = 0; i < 10; ++i) {
        m->nextstage();
        EXPECT_EQ(m->loaded.size(), 6u);
    }
}

TEST_F(StageChain, TheFortySeventhEntryShiftsTheWorldAndTheHeightStays) {
    build({"stages/a"});
    begin();
    // delay counts these calls, not the two stages placed by begin(). It reaches 46 without a
    // shift; the next call shifts the world and sets it back to 0.
    for (int i = 0; i < 46; ++i)
        m->nextstage();
    EXPECT_EQ(k->tempmeter, 0.0f);
    EXPECT_EQ(m->delay, 46);
    // The ball sits in the stage it is about to enter; its velocity must survive the shift.
    engine::Entity& ballEntity = b->entity();
    ballEntity.setTag("Untagged"); // the entries here are counted by hand, not by the triggers
    const core::Vec3 base = m->goals[0]->transform().position();
    ballEntity.transform().setPosition(base + core::Vec3{1, 2, 0});
    auto* body = ballEntity.getComponent<engine::RigidBody>();
    body->setVelocity({3, 4});
    run(1);
    // Compared as whole numbers because the ball keeps rising at speed 4 in the frame between the
    // two readings. The height its transform loses in the shift has to reappear through tempmeter.
    const int before = core::roundHalfEven(k->metering);

    // Must be taken before the call, which drops the oldest stage and adds a new one, so the same
    // index would then mean another stage.
    engine::Entity* entered = m->loaded[m->loaded.size() - 2].get(); // its base is goals[0]
    m->nextstage();
    EXPECT_EQ(m->delay, 0);
    EXPECT_FLOAT_EQ(k->tempmeter, base.y);
    ASSERT_NE(entered, nullptr);
    EXPECT_NEAR(entered->transform().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(entered->transform().position().x, 0.0f, 1e-4f);
    run(1);
    EXPECT_EQ(core::roundHalfEven(k->metering), before);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-3f);
    for (int i = 0; i < 46; ++i)
        m->nextstage();
    EXPECT_EQ(m->delay, 46);
    m->nextstage(); // the 94th
    EXPECT_EQ(m->delay, 0);
}

TEST_F(StageChain, TheShiftCarriesTrailsAndWorldParticlesAlong) {
    build({"stages/a"});
    begin();
    engine::Entity& fx = scene().createEntity("Fx");
    fx.transform().setPosition({0, 100, 0});
    auto& trail = fx.addComponent<engine::TrailRenderer>();
    trail.setPositions({{0, 99, 0}, {0, 100, 0}});
    auto& ps = fx.addComponent<engine::ParticleSystem>();
    ps.play();
    ps.emit(3);
    std::vector<engine::Particle> buf(ps.maxParticles);
    const int n = ps.getParticles(buf);
    ASSERT_GT(n, 0);
    const float y0 = buf[0].position.y;
    // The offset is subtracted: 100 becomes 50 and the trail's 99 becomes 49. Trail points and
    // these particles keep world positions of their own, so moving the transform alone would leave
    // them behind.
    m->Shiftworld({0, 50, 0});
    EXPECT_FLOAT_EQ(fx.transform().position().y, 50.0f);
    EXPECT_FLOAT_EQ(trail.position(0).y, 49.0f);
    ps.getParticles(buf);
    EXPECT_FLOAT_EQ(buf[0].position.y, y0 - 50.0f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(trail.emitting);
}

TEST_F(StageChain, AStageReactsToTheBallOnceAndClearsTheCameraOffsets) {
    build({"stages/a"});
    auto& rig = makeRig(b->entity());
    b->Camera = rig.entity();
    begin();
    // Set after begin(), so the zeros checked below come from the ball entering the stage and not
    // from the start of the run.
    rig.decalcam = {1, 2, 0};
    rig.sizecam = 4;
    auto& first = stageOf(m->loaded[0].get());
    auto* ballCollider = b->entity().getComponent<engine::Collider>();
    first.onTriggerEnter(*ballCollider);
    EXPECT_EQ(m->loaded.size(), 3u);
    EXPECT_EQ(rig.decalcam, (core::Vec3{0, 0, 0}));
    EXPECT_EQ(rig.sizecam, 0.0f);
    EXPECT_EQ(k->stageEntries(), 1);
    first.onTriggerEnter(*ballCollider); // fell back and came in again
    EXPECT_EQ(m->loaded.size(), 3u);
    EXPECT_EQ(k->stageEntries(), 1);
}

TEST_F(StageChain, OnlyThePlayerAdvancesTheChain) {
    build({"stages/a"});
    begin();
    engine::Entity& rock = scene().createEntity("Rock");
    auto& c = rock.addComponent<engine::CircleCollider>();
    stageOf(m->loaded[0].get()).onTriggerEnter(c);
    EXPECT_EQ(m->loaded.size(), 2u);
}

TEST_F(StageChain, ABallEnteringAStageByPhysicsPlacesTheNextOne) {
    build({"stages/a"});
    b->entity().getComponent<engine::RigidBody>()->gravityScale = 1.0f;
    b->entity().transform().setPosition({0, 4, 0});
    begin();
    run(10);
    EXPECT_EQ(m->loaded.size(), 3u);
}

TEST_F(StageChain, WithOneExtraTemplateItAlwaysJoins) {
    build({"stages/a"}, {}, {"stages/e"});
    begin();
    ASSERT_EQ(m->Stages1.size(), 2u);
    EXPECT_EQ(m->Stages1[1], tpl("stages/e"));
}

TEST_F(StageChain, AGoalHoldsTheBallStillAndCarriesIt) {
    build({"stages/a"});
    engine::Entity& g = scene().createEntity("Catch");
    g.transform().setPosition({0, -2, 0});
    // A trigger, so the ball falls into it instead of landing on top. It spans y from -3 to -1,
    // below the ball's start at 1.
    g.addComponent<engine::BoxCollider>().isTrigger = true;
    g.getComponent<engine::BoxCollider>()->size = {2, 2};
    g.addComponent<climb::Goal>();
    b->entity().getComponent<engine::RigidBody>()->gravityScale = 1.0f;
    begin();
    run(60);
    engine::Entity& be = b->entity();
    EXPECT_EQ(be.parent(), &g);
    EXPECT_EQ(be.getComponent<engine::RigidBody>()->type(), engine::BodyType::Kinematic);
    EXPECT_NEAR(be.transform().position().y, -2.0f, 1e-3f);
    g.transform().setPosition({3, 5, 0});
    run(2);
    EXPECT_NEAR(be.transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(be.transform().position().y, 5.0f, 1e-3f);
}
