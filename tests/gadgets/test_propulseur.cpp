// Thrusters: the catch, holding and turning with the ball, the launch, and the waiting rail.
#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/layers.h"
#include "curves/spline.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "gadgets/propulseur.h"
#include "gadgets/rail.h"
#include "support.h"

#include <cmath>

using namespace gadgets;

namespace {

class PropulseurTest : public test::GadgetTest {
protected:
    PropulseurTest() {
        rig = &entity("Rig", {0, 0});
        camera = &rig->addComponent<climb::Cameracode>();
        camera->setEnabled(false); // only its fields are read here
        ballEntity = &entity("Ball", {0, -5});
        ballEntity->setLayer(climb::kBallLayer);
        ballBody = &body(*ballEntity);
        circle(*ballEntity, 0.25f);
        auto& b = ballEntity->addComponent<climb::ball>();
        b.setEnabled(false);
        b.Camera = rig;
    }
    propulseur& thruster(core::Vec2 at, engine::Entity* parent = nullptr) {
        engine::Entity& t = entity("Thruster", at, parent);
        box(t, {1.0f, 1.0f}, true);
        auto& a = t.addComponent<engine::Animator>();
        a.addParameter("loading", false);
        a.addParameter("shooting", false);
        lineEntity = &entity("Line", at, &t);
        lineEntity->setActive(false);
        auto& p = t.addComponent<propulseur>();
        p.line = lineEntity;
        return p;
    }
    // Sends the ball up into a thruster above it.
    void throwBallInto(const propulseur& p) {
        core::Vec3 at = p.entity().transform().position();
        ballEntity->transform().setPosition({at.x, at.y - 1.0f, 0.0f});
        ballBody->setVelocity({0.0f, 10.0f});
        for (int i = 0; i < 20 && !p.load; ++i)
            run(1);
    }

    engine::Entity* rig = nullptr;
    climb::Cameracode* camera = nullptr;
    engine::Entity* ballEntity = nullptr;
    engine::RigidBody* ballBody = nullptr;
    engine::Entity* lineEntity = nullptr;
};

} // namespace

TEST_F(PropulseurTest, TheCatchHoldsTheBallStillAtTheCentreAndFramesTheCamera) {
    engine::Entity& stage = entity("Stage", {0, 0});
    stage.transform().setLocalScale({-1.0f, 1.0f, 1.0f});
    auto& p = thruster({3, 4}, &stage);
    p.decal = {2.0f, 1.0f, 0.0f};
    p.size = 1.5f;
    throwBallInto(p);
    ASSERT_TRUE(p.load);
    EXPECT_EQ(p.loaded.get(), ballEntity);
    EXPECT_EQ(ballEntity->parent(), &p.entity());
    EXPECT_EQ(ballBody->type(), engine::BodyType::Kinematic);
    EXPECT_EQ(ballBody->velocity(), (core::Vec2{0.0f, 0.0f}));
    EXPECT_NEAR(ballEntity->transform().position().x, p.entity().transform().position().x, 1e-4f);
    EXPECT_NEAR(ballEntity->transform().position().y, p.entity().transform().position().y, 1e-4f);
    EXPECT_EQ(camera->decalcam, (core::Vec3{-2.0f, 1.0f, 0.0f})); // mirrored with the stage
    EXPECT_FLOAT_EQ(camera->sizecam, 1.5f);
    EXPECT_TRUE(lineEntity->activeSelf());
    EXPECT_TRUE(p.anim->getBool("loading"));
    EXPECT_FALSE(p.anim->getBool("shooting"));
}

TEST_F(PropulseurTest, ALaunchNeedsACatchAndAFireFlag) {
    auto& p = thruster({0, 0});
    run(1);
    p.shoot(true);
    EXPECT_EQ(ballBody->velocity(), (core::Vec2{0.0f, 0.0f}));
    throwBallInto(p);
    ASSERT_TRUE(p.load);
    p.shoot(false);
    EXPECT_TRUE(p.load);
    EXPECT_EQ(ballBody->type(), engine::BodyType::Kinematic);
}

TEST_F(PropulseurTest, TheLaunchThrowsTheBallUpAtThePowerAndLetsItGo) {
    auto& p = thruster({0, 0});
    p.power = 20.0f;
    auto& audio = p.entity().addComponent<engine::AudioSource>();
    p.audios = &audio;
    for (int i = 0; i < 3; ++i)
        p.allclip.push_back(std::make_shared<engine::Clip>());
    throwBallInto(p);
    ASSERT_TRUE(p.load);
    p.shoot(true);
    EXPECT_FALSE(p.load);
    EXPECT_EQ(ballBody->type(), engine::BodyType::Dynamic);
    EXPECT_NEAR(ballBody->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(ballBody->velocity().y, 20.0f, 1e-4f);
    EXPECT_EQ(ballEntity->parent(), nullptr);
    EXPECT_EQ(camera->decalcam, (core::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(camera->sizecam, 0.0f);
    EXPECT_FALSE(lineEntity->activeSelf());
    EXPECT_TRUE(p.anim->getBool("shooting"));
    EXPECT_FALSE(p.anim->getBool("loading"));
    EXPECT_TRUE(audio.clip == p.allclip[0] || audio.clip == p.allclip[1] || audio.clip == p.allclip[2]);

    // The hold goes on: no second launch until a new catch.
    run(1);
    ballBody->setVelocity({0.0f, -3.0f});
    p.shoot(true);
    EXPECT_NEAR(ballBody->velocity().y, -3.0f, 1e-4f);
}

TEST_F(PropulseurTest, AThrusterWithTooFewSoundsStillLaunches) {
    auto& p = thruster({0, 0});
    auto& audio = p.entity().addComponent<engine::AudioSource>();
    p.audios = &audio;
    p.allclip = {std::make_shared<engine::Clip>()};
    throwBallInto(p);
    p.shoot(true);
    EXPECT_EQ(audio.clip, p.allclip[0]);
    EXPECT_NEAR(ballBody->velocity().y, 20.0f, 1e-4f);
}

TEST_F(PropulseurTest, ASpinningThrusterTurnsTheBallWithItAndLaunchesAlongItsUp) {
    auto& p = thruster({0, 0});
    p.rot = true;
    p.speed = 0.5f; // 90 degrees a second
    run(1);
    p.rot = false;
    throwBallInto(p);
    ASSERT_TRUE(p.load);
    const float before = ballEntity->transform().rotation();
    const float thrusterBefore = p.entity().transform().rotation();
    p.rot = true;
    seconds(1.0);
    p.rot = false;
    const float turned = p.entity().transform().rotation() - thrusterBefore;
    EXPECT_NEAR(turned, 90.0f, 2.0f);
    EXPECT_NEAR(ballEntity->transform().rotation() - before, turned, 1e-3f);
    p.shoot(true);
    const core::Vec2 up = p.entity().transform().up();
    EXPECT_NEAR(ballBody->velocity().x, up.x * 20.0f, 1e-3f);
    EXPECT_NEAR(ballBody->velocity().y, up.y * 20.0f, 1e-3f);
}

TEST_F(PropulseurTest, ASwingingThrusterPausesAtEachAngleAndMirrorsThem) {
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        engine::Entity& stage = entity("Stage", {20, 0});
        stage.transform().setLocalScale({mirror, 1.0f, 1.0f});
        auto& p = thruster({20, 0}, &stage);
        p.rotplus = true;
        p.rots = {0.0f, 40.0f};
        p.interval = 0.5f;
        p.speed = 2.0f; // a swing in half a second
        seconds(0.25);  // the first pause
        EXPECT_FLOAT_EQ(p.entity().transform().rotation(), 0.0f);
        seconds(0.5); // halfway through the first swing, from the last angle to the first
        EXPECT_GT(p.entity().transform().rotation() * mirror, 5.0f);
        EXPECT_LT(p.entity().transform().rotation() * mirror, 35.0f);
        seconds(0.45);
        EXPECT_NEAR(p.entity().transform().rotation(), 0.0f, 1e-3f);
        EXPECT_EQ(p.currentrot, 1);
        seconds(1.1); // the pause, then from 0 to 40
        EXPECT_NEAR(p.entity().transform().rotation(), 40.0f * mirror, 1e-3f);
        EXPECT_EQ(p.currentrot, 0);
        eng().destroy(stage);
        run(1);
    }
}

TEST_F(PropulseurTest, AWaitingSwingHoldsItsAngleUntilTheFirstCatch) {
    auto& p = thruster({0, 0});
    p.rotplus = true;
    p.trigger = false;
    p.rots = {0.0f, 60.0f};
    seconds(2.0);
    EXPECT_FLOAT_EQ(p.entity().transform().rotation(), 0.0f);
    throwBallInto(p);
    ASSERT_TRUE(p.trigger);
    seconds(0.3);
    EXPECT_NE(p.entity().transform().rotation(), 0.0f);
}

TEST_F(PropulseurTest, TheCatchReleasesTheRailItRidesOn) {
    for (bool onCarriage : {true, false}) {
        SCOPED_TRACE(onCarriage);
        engine::Entity& track = entity("Rail", {0, 0});
        track.addComponent<curves::spline>();
        auto& r = track.addComponent<rail>();
        r.trigger = false;
        engine::Entity& carriage = entity("Carriage", {0, 0}, &track);
        r.train = &carriage;
        auto& p = thruster({0, 0}, onCarriage ? &carriage : &track);
        run(1);
        throwBallInto(p);
        ASSERT_TRUE(p.load);
        EXPECT_TRUE(r.trigger);
        p.shoot(true);
        eng().destroy(track);
        run(1);
    }
}

TEST_F(PropulseurTest, TheBallLeavingTheTriggerOnlyClearsTheHold) {
    auto& p = thruster({0, 0});
    throwBallInto(p);
    ASSERT_TRUE(p.load);
    ballEntity->setParent(nullptr);
    ballEntity->transform().setPosition({0.0f, 10.0f, 0.0f});
    run(1);
    EXPECT_FALSE(p.load);
    EXPECT_EQ(p.loaded.get(), ballEntity);
}

TEST_F(PropulseurTest, EachKindOfThrusterShowsItsOwnPicture) {
    const auto still = engine::Resources::addSprite(propulseur::kStillLook);
    const auto spin = engine::Resources::addSprite(propulseur::kSpinLook);
    const auto swing = engine::Resources::addSprite(propulseur::kSwingLook);
    const auto riding = engine::Resources::addSprite(propulseur::kRailLook);
    struct Case {
        const char* kind;
        bool rot, rotplus;
        std::vector<float> rots;
        bool onRail;
        engine::SpriteHandle look;
    };
    const Case cases[] = {
        {"still", false, false, {0, 0}, false, still},
        {"swing mode with one angle stays still", false, true, {30, 30}, false, still},
        {"spins", true, false, {0, 0}, false, spin},
        {"swings", false, true, {-30, 30}, false, swing},
        {"rides a rail", false, false, {0, 0}, true, riding},
        {"spins on a rail", true, false, {0, 0}, true, riding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Entity* track = nullptr;
        if (c.onRail) {
            track = &entity("Rail", {0, 0});
            track->addComponent<curves::spline>();
            track->addComponent<rail>().trigger = false;
        }
        auto& p = thruster({0, 0}, track);
        p.rot = c.rot;
        p.rotplus = c.rotplus;
        p.rots = c.rots;
        p.entity().addComponent<engine::SpriteRenderer>().sprite = still;
        run(1);
        EXPECT_EQ(p.entity().getComponent<engine::SpriteRenderer>()->sprite, c.look);
        eng().destroy(track ? *track : p.entity());
        run(1);
    }
}

TEST_F(PropulseurTest, TheReviveThrusterShowsThatItSpinsAndAnOwnPictureIsKept) {
    const auto still = engine::Resources::addSprite(propulseur::kStillLook);
    const auto spin = engine::Resources::addSprite(propulseur::kSpinLook);
    const auto own = engine::Resources::addSprite("Tests/ownthruster");
    auto& revive = thruster({0, 0});
    revive.entity().addComponent<engine::SpriteRenderer>().sprite = still;
    auto& custom = thruster({3, 0});
    custom.rot = true;
    custom.entity().addComponent<engine::SpriteRenderer>().sprite = own;
    run(1);
    revive.setTurning();
    EXPECT_EQ(revive.entity().getComponent<engine::SpriteRenderer>()->sprite, spin);
    EXPECT_EQ(custom.entity().getComponent<engine::SpriteRenderer>()->sprite, own);
}
