// Barrels, burnable boxes and bottles: the blast's reach and push, the lava-fall case, the burn
// after the lighting step, and the bottle's sink of the lava.
#include "climb/ball.h"
#include "climb/lava.h"
#include "climb/layers.h"
#include "climb/playermanager.h"
#include "engine/effects/particle_system.h"
#include "engine/loader.h"
#include "engine/render/sprite_renderer.h"
#include "gadgets/ballheat.h"
#include "gadgets/baril.h"
#include "gadgets/bottle.h"
#include "gadgets/box.h"
#include "gadgets/heatobject.h"
#include "support.h"

#include <cmath>

using namespace gadgets;

namespace {

class PieceTest : public test::GadgetTest {
protected:
    engine::Entity& makeBall(core::Vec2 at) {
        engine::Entity& e = entity("Ball", at);
        e.setLayer(climb::kBallLayer);
        body(e);
        circle(e, 0.35f);
        return e;
    }
    baril& barrel(core::Vec2 at) {
        engine::Entity& e = entity("Barrel", at);
        body(e, engine::BodyType::Dynamic).gravityScale = 0.0f;
        box(e, {0.8f, 1.0f});
        e.addComponent<engine::SpriteRenderer>();
        e.addComponent<Heatobject>().type = 1;
        auto& b = e.addComponent<baril>();
        b.exp = e.addComponent<engine::ParticleSystem>();
        return b;
    }
    gadgets::box& crate() {
        engine::Entity& e = entity("Box", {30, 30});
        e.addComponent<Heatobject>().type = 7;
        e.addComponent<engine::SpriteRenderer>();
        e.addComponent<engine::ParticleSystem>();
        return e.addComponent<gadgets::box>();
    }
};

} // namespace

TEST_F(PieceTest, TheBlastPushesOnlyABallCloserThanTwoUnits) {
    // Distance from the barrel, then the speed the ball leaves with (it came in still).
    const std::pair<float, float> rows[] = {{0.0f, 0.0f},  {0.2f, 23.0f}, {1.0f, 15.0f},
                                            {1.99f, 5.1f}, {2.0f, 0.0f},  {3.0f, 0.0f}};
    for (auto [d, speed] : rows) {
        SCOPED_TRACE("distance " + std::to_string(d));
        baril& b = barrel({0, 0});
        engine::Entity& ball = makeBall({10, 10});
        run(1);
        ball.transform().setPosition({d * 0.6f, d * 0.8f, 0});
        ball.getComponent<engine::RigidBody>()->setVelocity({0, 0});
        b.Explosion(&ball);
        const core::Vec2 v = ball.getComponent<engine::RigidBody>()->velocity();
        EXPECT_NEAR(std::hypot(v.x, v.y), speed, 1e-3f);
        if (speed > 0) {
            EXPECT_NEAR(v.y / v.x, 0.8f / 0.6f, 1e-3f); // straight away from the barrel
        }
        eng().destroy(b.entity());
        eng().destroy(ball);
        run(1);
    }
}

TEST_F(PieceTest, TheBlastHalvesTheBallsOwnVelocityBeforeThePush) {
    baril& b = barrel({0, 0});
    engine::Entity& ball = makeBall({1, 0});
    run(1);
    ball.getComponent<engine::RigidBody>()->setVelocity({4, -6});
    b.Explosion(&ball);
    const core::Vec2 v = ball.getComponent<engine::RigidBody>()->velocity();
    EXPECT_NEAR(v.x, 2.0f + 15.0f, 1e-3f);
    EXPECT_NEAR(v.y, -3.0f, 1e-3f);
}

TEST_F(PieceTest, AGoneOffBarrelVanishesAndIsRemovedTwoSecondsLater) {
    baril& b = barrel({0, 0});
    run(1);
    b.Explosion(nullptr);
    engine::Entity& e = b.entity();
    EXPECT_FALSE(e.getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(e.getComponent<engine::RigidBody>()->type(), engine::BodyType::Static);
    EXPECT_FALSE(e.getComponent<engine::SpriteRenderer>()->shown);
    EXPECT_TRUE(b.exp->isPlaying());
    engine::Ref<engine::Entity> gone(e);
    run(99);
    EXPECT_TRUE(gone);
    run(2);
    EXPECT_FALSE(gone);
}

TEST_F(PieceTest, AKinematicBallIsNotPushedButTheBarrelStillGoesOff) {
    baril& b = barrel({0, 0});
    engine::Entity& ball = makeBall({0.5f, 0});
    ball.getComponent<engine::RigidBody>()->bodyType = engine::BodyType::Kinematic;
    run(1);
    b.Explosion(&ball);
    EXPECT_EQ(ball.getComponent<engine::RigidBody>()->velocity(), (core::Vec2{0, 0}));
    EXPECT_FALSE(b.entity().getComponent<engine::SpriteRenderer>()->shown);
}

TEST_F(PieceTest, TheLavaFallSetsABarrelOffAndPushesNothing) {
    baril& b = barrel({0, 0});
    engine::Entity& ball = makeBall({0.5f, 0});
    engine::Entity& fall = entity("Fall", {10, 0});
    auto& piece = fall.addComponent<climb::lavafaille>();
    piece.todestroy = b.entity();
    engine::Entity& rock = entity("Rock", {20, 0});
    auto& target = piece;
    run(1);
    target.special();
    EXPECT_EQ(ball.getComponent<engine::RigidBody>()->velocity(), (core::Vec2{0, 0}));
    EXPECT_TRUE(b.entity().alive()); // gone off, removed later like any barrel
    EXPECT_FALSE(b.entity().getComponent<engine::SpriteRenderer>()->shown);
    EXPECT_TRUE(b.exp->isPlaying());
    piece.todestroy = rock; // anything else is destroyed at once
    target.special();
    EXPECT_FALSE(rock.alive());
}

TEST_F(PieceTest, TheRadiusSetsABarrelOffOnceWithItsBall) {
    engine::Entity& ball = makeBall({0, 0});
    engine::Entity& radius = entity("Heat", {0, 0}, &ball);
    circle(radius, 2.0f, true);
    auto& heat = radius.addComponent<Ballheat>();
    heat.ball = ball;
    baril& b = barrel({1.5f, 0});
    run(2);
    ASSERT_EQ(heat.Heated.size(), 1u);
    eng().input().pointerHeld = true;
    run(1);
    EXPECT_TRUE(heat.Heated.empty());
    EXPECT_NEAR(ball.getComponent<engine::RigidBody>()->velocity().x, -10.0f, 0.5f); // 25 - 10 x 1.5
    EXPECT_FALSE(b.entity().getComponent<engine::SpriteRenderer>()->shown);
}

TEST_F(PieceTest, TheFirstHeldStepOnlyLightsTheBoxAndLaterStepsBurnIt) {
    gadgets::box& b = crate();
    run(1);
    const float sub = 3 * 0.02f;
    b.Burn(true, sub);
    EXPECT_TRUE(b.lit());
    EXPECT_FLOAT_EQ(b.life(), 2.0f);
    b.Burn(true, sub);
    b.Burn(true, sub);
    EXPECT_NEAR(b.life(), 2.0f - 2 * sub, 1e-5f);
    const core::Color c = b.entity().getComponent<engine::SpriteRenderer>()->color;
    EXPECT_NEAR(c.r, 1.0f - 2 * sub / 3, 1e-5f);
    EXPECT_NEAR(c.g, 1.0f - 2 * sub * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // A release puts the fire out but keeps the damage; the next hold lights again first.
    b.Burn(false, sub);
    EXPECT_FALSE(b.lit());
    b.Burn(true, sub);
    EXPECT_NEAR(b.life(), 2.0f - 2 * sub, 1e-5f);
}

TEST_F(PieceTest, ABoxHeldInTheRadiusGoesAfterTwoUnitsOfBurn) {
    engine::Entity& ball = makeBall({0, 0});
    ball.getComponent<engine::RigidBody>()->bodyType = engine::BodyType::Kinematic;
    engine::Entity& radius = entity("Heat", {0, 0}, &ball);
    circle(radius, 2.0f, true);
    radius.addComponent<Ballheat>();
    gadgets::box& b = crate();
    circle(b.entity(), 0.5f);
    b.entity().transform().setPosition({1, 0, 0});
    engine::Ref<engine::Entity> gone(b.entity());
    run(2); // listed
    eng().input().pointerHeld = true;
    // The lighting step, then 2 / 0.06 = 33.3 steps of burn: the 34th burning step ends it.
    run(34);
    EXPECT_TRUE(gone);
    run(1);
    EXPECT_FALSE(gone);
}

TEST_F(PieceTest, ABoxWhoseLifeReachesExactlyZeroIsRemoved) {
    gadgets::box& b = crate();
    run(1);
    engine::Ref<engine::Entity> gone(b.entity());
    b.Burn(true, 1.0f);
    b.Burn(true, 1.0f);
    EXPECT_TRUE(gone);
    b.Burn(true, 1.0f);
    EXPECT_FALSE(gone);
}

class BottleTest : public PieceTest {
protected:
    BottleTest() {
        ballEntity = &makeBall({0, 10});
        ballEntity->getComponent<engine::RigidBody>()->bodyType = engine::BodyType::Kinematic;
        auto& keeper = entity("Keeper", {0, 0}).addComponent<climb::Playermanager>();
        lavaEntity = &entity("Lava", {0, 20});
        lava = &lavaEntity->addComponent<climb::Lava>();
        lava->volcan = false; // only the sink moves it
        keeper.lava = *lava;
        ballEntity->addComponent<climb::ball>().Saver = keeper;
        bottle = &entity("Bottle", {30, 0}).addComponent<Bottle>();
        bottle->water = eng().loader().templateNamed("climb/explosion");
    }
    void take() { bottle->onTriggerEnter(*ballEntity->getComponent<engine::Collider>()); }
    float lavaY() const { return lavaEntity->transform().position().y; }

    engine::Entity* ballEntity = nullptr;
    engine::Entity* lavaEntity = nullptr;
    climb::Lava* lava = nullptr;
    Bottle* bottle = nullptr;
};

TEST_F(BottleTest, ABottleSinksTheLavaThreeAndAHalfUnitsOverThreeSeconds) {
    run(1);
    take();
    EXPECT_TRUE(lava->water);
    EXPECT_TRUE(lava->normal);
    EXPECT_FLOAT_EQ(lava->_startPosition, 20.0f);
    seconds(1.5);
    EXPECT_NEAR(lavaY(), 20.0f - 3.5f * 0.5f, 0.05f); // half way along the smooth step
    seconds(1.5);
    run(1); // the float sum of 150 frames lands a hair short of 1
    EXPECT_NEAR(lavaY(), 16.5f, 1e-3f);
    EXPECT_FALSE(lava->water);
    EXPECT_FALSE(lava->normal);
}

TEST_F(BottleTest, ATakenBottleHidesMakesItsWaterAndGoesAfterASecond) {
    run(1);
    take();
    take(); // a second entry does nothing
    EXPECT_TRUE(bottle->taken());
    ASSERT_NE(bottle->splash(), nullptr);
    engine::Ref<engine::Entity> water(*bottle->splash()), self(bottle->entity());
    seconds(1.1);
    EXPECT_FALSE(self);
    EXPECT_TRUE(water);
    seconds(1.0);
    EXPECT_FALSE(water);
}

TEST_F(BottleTest, OnlyTheBallLayerTakesABottle) {
    engine::Entity& rock = entity("Rock", {0, 0});
    run(1);
    bottle->onTriggerEnter(circle(rock, 0.5f));
    EXPECT_FALSE(bottle->taken());
    EXPECT_FALSE(lava->water);
}
