// The flourishes: a cheer shows its banner for a while, plays its burst where it is asked to and its
// sound, gently with reduced motion, and once a scene when told so; pickups pop their rings.

#include "climb/cheer.h"
#include "climb/coin.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "state/comforts.h"
#include "support.h"

namespace {

class CheerTest : public climbtest::ClimbTest {
protected:
    climb::Cheer& cheer(bool once = false) {
        engine::Entity& e = entity("Cheer", {0, 0});
        engine::Entity& banner = entity("Banner", {0, 0}, &e);
        auto& a = banner.addComponent<engine::Animator>();
        for (const char* name : {climb::Cheer::kLively, climb::Cheer::kGentle}) {
            engine::AnimState state;
            state.name = name;
            a.addState(state);
        }
        engine::Entity& sparks = entity("Sparks", {0, 0});
        burst = &sparks.addComponent<engine::ParticleSystem>();
        burst->playOnAwake = false;
        auto& c = e.addComponent<climb::Cheer>();
        c.banner = banner;
        c.anim = a;
        c.burst = *burst;
        c.sound = e.addComponent<engine::AudioSource>();
        c.once = once;
        c.hold = 1.0f;
        begin();
        return c;
    }
    engine::ParticleSystem* burst = nullptr;
};

} // namespace

TEST_F(CheerTest, ACheerShowsItsBannerForAWhileWithItsBurstWhereAsked) {
    climb::Cheer& c = cheer();
    EXPECT_FALSE(c.banner->activeSelf());
    engine::Entity& target = entity("Ball", {3, 7});
    c.at = target;
    c.Celebrate();
    EXPECT_TRUE(c.banner->activeSelf());
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_NEAR(burst->entity().transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(burst->entity().transform().position().y, 7.0f, 1e-5f);
    EXPECT_EQ(c.anim->current()->name, climb::Cheer::kLively);
    run(30); // half the hold
    EXPECT_TRUE(c.banner->activeSelf());
    c.Celebrate(); // a second cheer keeps the banner up for its own while
    run(40);
    EXPECT_TRUE(c.banner->activeSelf());
    run(30);
    EXPECT_FALSE(c.banner->activeSelf());
}

TEST_F(CheerTest, WithReducedMotionTheCheerIsTheGentleOne) {
    lc::Comforts comforts;
    comforts.reducedMotion = true;
    eng().services().provide<lc::Comforts>(comforts);
    climb::Cheer& c = cheer();
    c.Celebrate();
    EXPECT_EQ(c.anim->current()->name, climb::Cheer::kGentle);
    EXPECT_TRUE(c.banner->activeSelf());
}

TEST_F(CheerTest, ACheerForOnceOnlyPlaysTheFirstTime) {
    climb::Cheer& c = cheer(true);
    c.Celebrate();
    run(120);
    ASSERT_FALSE(c.banner->activeSelf());
    c.Celebrate();
    EXPECT_FALSE(c.banner->activeSelf());
    EXPECT_EQ(c.cheers, 1);
}

TEST_F(CheerTest, ACoinPopsEveryEffectItCarries) {
    climb::Playermanager& k = keeper();
    climb::ball& b = makeBall({0, 0}, &k);
    engine::Entity& coin = entity("Coin", {5, 0});
    auto& sparks = coin.addComponent<engine::ParticleSystem>();
    sparks.playOnAwake = false;
    auto& ring = entity("Pop", {5, 0}, &coin).addComponent<engine::ParticleSystem>();
    ring.playOnAwake = false;
    auto& c = coin.addComponent<climb::Coin>();
    begin();
    c.onTriggerEnter(*b.entity().getComponent<engine::Collider>());
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_TRUE(ring.isPlaying());
}
