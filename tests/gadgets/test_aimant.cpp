// Magnets: the pull of the hold, the tint and the wave, and the breakable magnet's burst.
#include "engine/effects/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "gadgets/aimant.h"
#include "gadgets/ballheat.h"
#include "gadgets/heatobject.h"
#include "support.h"

using namespace gadgets;

namespace {

const core::Color kPullTint{1.0f, 0.6f, 0.6f, 1.0f};
const core::Color kRestTint{1.0f, 1.0f, 1.0f, 1.0f};

class AimantTest : public test::GadgetTest {
protected:
    AimantTest() {
        ballEntity = &ballAt({0, 0});
        ballBody = ballEntity->getComponent<engine::RigidBody>();
    }
    aimant& magnet(core::Vec2 at, bool breakable) {
        engine::Entity& e = entity("Magnet", at);
        collider = &circle(e, 0.5f);
        own = &e.addComponent<engine::SpriteRenderer>();
        engine::Entity& waveEntity = entity("Wave", at, &e);
        engine::Entity& burstEntity = entity("Burst", at, &e);
        extra = &entity("Ring", at, &e);
        auto& m = e.addComponent<aimant>();
        m.wave = &waveEntity.addComponent<engine::ParticleSystem>();
        m.destruct = &burstEntity.addComponent<engine::ParticleSystem>();
        m.ai = own;
        m.c = extra;
        m.breakable = breakable;
        return m;
    }
    core::Vec2 velocity() const { return ballBody->velocity(); }

    engine::Entity* ballEntity = nullptr;
    engine::RigidBody* ballBody = nullptr;
    engine::CircleCollider* collider = nullptr;
    engine::SpriteRenderer* own = nullptr;
    engine::Entity* extra = nullptr;
};

} // namespace

TEST_F(AimantTest, EachHeldStepAddsExactlyOneUnitPerSecondTowardTheMagnet) {
    // Far or near, the step is the same: the range of the pull is the activation radius alone.
    for (core::Vec2 at : {core::Vec2{3, 4}, core::Vec2{-30, 0}, core::Vec2{0, -0.9f}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        aimant& m = magnet(at, false);
        run(1);
        ballEntity->transform().setPosition({0, 0, 0});
        ballBody->setVelocity({0.0f, 0.0f});
        m.Attract(*ballEntity, true);
        const core::Vec2 d = at.normalized();
        EXPECT_NEAR(velocity().x, d.x, 1e-5f);
        EXPECT_NEAR(velocity().y, d.y, 1e-5f);
        m.Attract(*ballEntity, true);
        EXPECT_NEAR(velocity().length(), 2.0f, 1e-5f);
        EXPECT_EQ(own->color, kPullTint);
        EXPECT_TRUE(m.wave->isPlaying());
        EXPECT_FALSE(collider->isTrigger); // not breakable: solid while it pulls
        m.Attract(*ballEntity, false);
        EXPECT_NEAR(velocity().length(), 2.0f, 1e-5f);
        EXPECT_EQ(own->color, kRestTint);
        EXPECT_FALSE(m.attracting());
        eng().destroy(m.entity());
        run(1);
    }
}

TEST_F(AimantTest, ABallAtTheMagnetsCentreIsNotPulled) {
    aimant& m = magnet({0, 0}, true);
    run(1);
    ballBody->setVelocity({0.0f, 0.0f});
    ballEntity->transform().setPosition({0, 0, 0});
    m.Attract(*ballEntity, true);
    EXPECT_EQ(velocity(), (core::Vec2{0.0f, 0.0f}));
}

TEST_F(AimantTest, ABreakableMagnetOpensWhileHeldAndClosesAtRelease) {
    aimant& m = magnet({0, 3}, true);
    run(1);
    m.Attract(*ballEntity, true);
    EXPECT_TRUE(collider->isTrigger);
    m.Attract(*ballEntity, false);
    EXPECT_FALSE(collider->isTrigger);
    EXPECT_TRUE(m.alive);
}

TEST_F(AimantTest, APulledBallBurstsABreakableMagnetAndGetsABoostOfOne) {
    aimant& m = magnet({0, 3}, true);
    run(1);
    ballBody->setVelocity({0.0f, 6.0f});
    float before = 0.0f;
    for (int i = 0; i < 60 && m.alive; ++i) {
        m.Attract(*ballEntity, true);
        before = velocity().length();
        run(1);
    }
    ASSERT_FALSE(m.alive);
    EXPECT_NEAR(velocity().length(), before + 1.0f, 0.05f);
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(own->enabled());
    EXPECT_TRUE(m.destruct->isPlaying());
    run(1);
    EXPECT_FALSE(m.c); // the extra piece went at once
    EXPECT_TRUE(m.entity().alive());

    // Burst: the hold now only switches the collider and tints white; no pull, no wave.
    m.wave->stop(true);
    const core::Vec2 v = velocity();
    m.Attract(*ballEntity, true);
    EXPECT_EQ(velocity(), v);
    EXPECT_EQ(own->color, kRestTint);
    EXPECT_TRUE(m.attracting());
    EXPECT_FALSE(m.wave->isPlaying());
}

TEST_F(AimantTest, TheBallMeetingABreakableMagnetWithoutTheHoldBouncesOff) {
    aimant& m = magnet({0, 2}, true);
    run(1);
    ballBody->setVelocity({0.0f, 8.0f});
    for (int i = 0; i < 30; ++i) {
        m.Attract(*ballEntity, false);
        run(1);
    }
    EXPECT_TRUE(m.alive);
    EXPECT_LT(ballEntity->transform().position().y, 1.3f); // kept out by the solid collider
}

TEST_F(AimantTest, TheRadiusCallsAttractWithTheHoldUnderCodeFour) {
    aimant& m = magnet({0, 1.5f}, false);
    m.entity().addComponent<Heatobject>().type = 4;
    engine::Entity& radius = entity("Radius", {0, 0}, ballEntity);
    body(radius, engine::BodyType::Kinematic);
    circle(radius, 2.0f, true);
    auto& heat = radius.addComponent<Ballheat>();
    heat.ball = ballEntity;
    run(2);
    ASSERT_EQ(heat.Heated.size(), 1u);
    eng().input().pointerHeld = true;
    ballBody->setVelocity({0.0f, 0.0f});
    run(1);
    EXPECT_GT(velocity().y, 0.5f);
    EXPECT_EQ(own->color, kPullTint);
    eng().input().pointerHeld = false;
    run(1);
    EXPECT_EQ(own->color, kRestTint);
    EXPECT_FALSE(m.attracting());
}
