#include "climb/lava.h"
#include "climb/lavagoal.h"
#include "support.h"

using namespace climbtest;

namespace {

class LavaTest : public ClimbTest {
protected:
    climb::Lava* lava = nullptr;
    engine::Entity* ballEntity = nullptr;
    engine::Entity* cams = nullptr;
    engine::Entity* tiles[3] = {};
    engine::Entity* centre = nullptr;

    void build(float ballY = 10.0f) {
        ballEntity = &scene().createEntity("Target");
        ballEntity->transform().setPosition({0, ballY, 0});
        cams = &scene().createEntity("Rig");
        engine::Entity& e = scene().createEntity("Lava");
        lava = &e.addComponent<climb::Lava>();
        lava->Ball = *ballEntity;
        lava->Cams = *cams;
        const char* names[3] = {"L", "M", "R"};
        for (int i = 0; i < 3; ++i) {
            tiles[i] = &scene().createEntity(names[i], &e);
            tiles[i]->transform().setLocalPosition({9.0f * static_cast<float>(i - 1), 0, 0});
        }
        centre = &scene().createEntity("Centre", &e);
        lava->left = *tiles[0];
        lava->vertical = *tiles[1];
        lava->right = *tiles[2];
        lava->Centre = *centre;
        begin();
    }
    float y() { return lava->entity().transform().position().y; }
};

} // namespace

TEST_F(LavaTest, ItClosesAFixedFractionOfTheGapPlusACreep) {
    build(10.0f);
    const float dt = 1.0f / 60.0f;
    lava->frame(dt);
    EXPECT_NEAR(y(), 10.4f / 240.0f + dt * 0.05f, 1e-5f);
}

TEST_F(LavaTest, InSurvivalItChasesFasterWithHeight) {
    build(10.0f);
    auto& k = keeper();
    k.metering = 500;
    lava->survival = true;
    lava->Saver = k;
    lava->frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(lava->f, 1.5f);
    EXPECT_NEAR(y(), 10.4f * 1.5f / 240.0f + 0.05f / 60.0f, 1e-5f);
}

TEST_F(LavaTest, ALavaAboveTheBallSinksTowardIt) {
    build(-20.0f);
    lava->frame(1.0f / 60.0f);
    EXPECT_LT(y(), 0.0f);
}

TEST_F(LavaTest, AStoppedLavaHolds) {
    build(10.0f);
    lava->volcan = false;
    lava->frame(0.5f);
    EXPECT_EQ(y(), 0.0f);
}

TEST_F(LavaTest, AWaterSinkLowersItByThreeAndAHalfOverThreeSeconds) {
    build(10.0f);
    lava->entity().transform().setPosition({0, 20, 0});
    lava->_startPosition = 20;
    lava->normal = lava->water = true;
    for (int i = 0; i < 150; ++i)
        lava->frame(0.01f);
    EXPECT_NEAR(y(), 20.0f - 3.5f * core::smoothStep(1.5f / 3.0f), 1e-3f);
    for (int i = 0; i < 160; ++i)
        lava->frame(0.01f);
    EXPECT_FALSE(lava->water);
    EXPECT_FALSE(lava->normal);
}

// The world shifts every few dozen stages; a sink under way must go on from where the lava now is,
// not from its height before the shift (it came down out of the sky onto the ball).
TEST_F(LavaTest, AWaterSinkGoesOnAcrossAWorldShift) {
    build(10.0f);
    lava->entity().transform().setPosition({0, 900, 0});
    lava->_startPosition = 900;
    lava->normal = lava->water = true;
    for (int i = 0; i < 150; ++i)
        lava->frame(0.01f);
    scene().shiftOrigin({0, 895, 0});
    lava->frame(0.01f);
    EXPECT_NEAR(y(), 5.0f - 3.5f * core::smoothStep(1.51f / 3.0f), 1e-3f);
}

TEST_F(LavaTest, TilesLeapfrogOnlyPastHalfATile) {
    build(0.0f);
    lava->volcan = false;
    cams->transform().setPosition({4.5f, 0, 0});
    lava->frame(0.0f);
    EXPECT_EQ(lava->left.get(), tiles[0]);
    cams->transform().setPosition({4.6f, 0, 0});
    lava->frame(0.0f);
    EXPECT_FLOAT_EQ(tiles[0]->transform().position().x, 18.0f); // moved 27 right
    EXPECT_FLOAT_EQ(centre->transform().position().x, 9.0f);
    EXPECT_EQ(lava->left.get(), tiles[1]);
    EXPECT_EQ(lava->vertical.get(), tiles[2]);
    EXPECT_EQ(lava->right.get(), tiles[0]);
    EXPECT_EQ(lava->direction, 0);
    cams->transform().setPosition({-20, 0, 0});
    lava->frame(0.0f); // one leapfrog per frame
    EXPECT_FLOAT_EQ(centre->transform().position().x, 0.0f);
    EXPECT_EQ(lava->direction, 1);
}

TEST_F(LavaTest, TheLavaKillsTheBallOnceAndIgnoresOthers) {
    auto& k = keeper();
    auto& b = makeBall({0, 0}, &k);
    engine::Entity& surface = scene().createEntity("Surface");
    auto& deadly = surface.addComponent<climb::Lavascript>();
    begin();
    engine::Entity& rock = scene().createEntity("Rock");
    deadly.onTriggerEnter(rock.addComponent<engine::CircleCollider>());
    EXPECT_TRUE(b.alive);
    lc::Dataplayer d;
    d.coins = 5;
    store(d);
    k.c = 2;
    deadly.onTriggerEnter(*b.entity().getComponent<engine::Collider>());
    deadly.onTriggerEnter(*b.entity().getComponent<engine::Collider>());
    EXPECT_FALSE(b.alive);
    EXPECT_EQ(stored().coins, 7);
}

TEST_F(LavaTest, ASpawnerMakesALavaTwentyFiveBelowTheBallAndGoes) {
    auto& k = keeper();
    auto& b = makeBall({0, 100}, &k);
    engine::Entity& spawner = scene().createEntity("Spawner");
    auto& s = spawner.addComponent<climb::Spawnlava>();
    s.lavapre = tpl("lava");
    s.ball = b.entity();
    auto& goal = scene().createEntity("Goal").addComponent<climb::Lavagoal>();
    s.goaling = goal;
    begin();
    s.onTriggerEnter(*b.entity().getComponent<engine::Collider>());
    EXPECT_FALSE(spawner.alive());
    climb::Lava* made = scene().findComponent<climb::Lava>();
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->entity().transform().position().y, 75.0f);
    EXPECT_EQ(made->Ball.get(), &b.entity());
    EXPECT_EQ(goal.lav.get(), made); // the goal that needs it is handed the lava
}

TEST_F(LavaTest, AFallingPieceOnLayerNineDestroysItsTarget) {
    engine::Entity& target = scene().createEntity("Bridge");
    engine::Entity& piece = scene().createEntity("Fall");
    auto& fall = piece.addComponent<climb::lavafaille>();
    fall.todestroy = target;
    begin();
    engine::Entity& other = scene().createEntity("Other");
    fall.onTriggerEnter(other.addComponent<engine::CircleCollider>());
    EXPECT_TRUE(target.alive());
    other.setLayer(9);
    fall.onTriggerEnter(*other.getComponent<engine::Collider>());
    EXPECT_FALSE(target.alive());
}
