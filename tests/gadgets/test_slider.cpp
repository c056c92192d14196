// Sliders: the drag and its speed limit, the reversed gravity of a climb, the kick of the hold and
// the boost when the ball leaves, the textures and the mirrored angles.
#include "climb/ball.h"
#include "climb/cameracode.h"
#include "curves/spline.h"
#include "engine/anim/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/loader.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/resources.h"
#include "gadgets/ballheat.h"
#include "gadgets/heatobject.h"
#include "gadgets/slider.h"
#include "support.h"

#include <cmath>

using namespace gadgets;

namespace {

class SliderTest : public test::GadgetTest {
protected:
    SliderTest() {
        ballEntity = &ballAt({0, 20.0f}); // clear of the surface: the contacts here are told by hand
        ballBody = ballEntity->getComponent<engine::RigidBody>();
        slidTex = engine::Resources::addSprite("test/slid");
        rslidTex = engine::Resources::addSprite("test/rslid");
        flecheTex = engine::Resources::addSprite("test/fleche");
    }
    // A flat slider 10 long under the ball.
    slider& surface(float scaleX = 1.0f, int dir = 1, int sol = 1) {
        engine::Entity& e = entity("Slider", {0, 0});
        e.transform().setLocalScale({scaleX, 1.0f, 1.0f});
        box(e, {10.0f, 0.5f}).offset = {0.0f, -0.25f};
        e.addComponent<curves::spline>();
        line = &e.addComponent<engine::LineRenderer>();
        line->textureScroll = {2.0f, 0.0f};
        anim = &e.addComponent<engine::Animator>();
        anim->addParameter("speedy", 1.0f);
        auto& s = e.addComponent<slider>();
        s.dir = dir;
        s.sol = sol;
        s.slid = slidTex;
        s.rslid = rslidTex;
        s.fleche = flecheTex;
        s.explo = eng().loader().templateNamed("gadgets/slidekick");
        return s;
    }
    // A contact report as the slider hears it: the normal points from the body into the surface.
    engine::Collision contact(engine::Entity& other, core::Vec2 normal) {
        engine::Collision c;
        c.entity = &other;
        c.rigidbody = other.getComponent<engine::RigidBody>();
        c.contacts.push_back({{0, 0}, normal});
        return c;
    }
    int effects() {
        int n = 0;
        for (auto& e : scene().entities())
            n += e->alive() && e->name() == "Slider kick";
        return n;
    }

    engine::Entity* ballEntity = nullptr;
    engine::RigidBody* ballBody = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::Animator* anim = nullptr;
    engine::SpriteHandle slidTex, rslidTex, flecheTex;
};

} // namespace

TEST_F(SliderTest, TractTurnsTheNormalByFortyFiveDegreesPerSignAndWeakensWithSpeed) {
    struct Row {
        float scaleX;
        int dir, sol;
        float speed;
        core::Vec2 expect; // for the normal (0, -1)
    };
    const float h = 18.0f / std::sqrt(2.0f);
    const Row rows[] = {
        {1, 1, 1, 0, {h, -h}},       {1, -1, 1, 0, {-h, -h}}, {1, 1, -1, 0, {-h, -h}},
        {-1, 1, 1, 0, {-h, -h}},     {-1, -1, 1, 0, {h, -h}}, {1, 1, 1, 5, {h / 6, -h / 6}},
        {2, 1, 1, 0, {18.0f, 0.0f}}, // a double scale turns by 90 degrees
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.scaleX << " " << r.dir << " " << r.sol << " " << r.speed);
        slider& s = surface(r.scaleX, r.dir, r.sol);
        ballBody->setVelocity({0.0f, r.speed});
        const core::Vec2 t = s.Tract({0.0f, -1.0f}, *ballBody);
        EXPECT_NEAR(t.x, r.expect.x, 1e-3f);
        EXPECT_NEAR(t.y, r.expect.y, 1e-3f);
        eng().destroy(s.entity());
    }
}

TEST_F(SliderTest, ASlowBodyIsDraggedAndItsGravityReversedWhileItRises) {
    slider& s = surface();
    run(1);
    ballBody->setVelocity({0.0f, 2.0f});
    ballBody->setAngularVelocity(90.0f);
    s.onCollisionStay(contact(*ballEntity, {0.0f, -1.0f}));
    const float h = 18.0f / std::sqrt(2.0f) / 3.0f;
    EXPECT_NEAR(ballBody->velocity().x, h, 1e-3f);
    EXPECT_NEAR(ballBody->velocity().y, 2.0f - h, 1e-3f);
    EXPECT_EQ(ballBody->angularVelocity(), 0.0f);
    // Now falling: normal gravity.
    EXPECT_FLOAT_EQ(ballBody->gravity(), 1.0f);
    ballBody->setVelocity({0.0f, 1.0f});
    s.onCollisionStay(contact(*ballEntity, {1.0f, 0.0f})); // a wall on the right, pushing it up
    EXPECT_GT(ballBody->velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(ballBody->gravity(), -1.0f);
    EXPECT_EQ(s.normalz, (core::Vec2{1.0f, 0.0f}));
    s.onCollisionExit(contact(*ballEntity, {0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(ballBody->gravity(), 1.0f);
    EXPECT_EQ(s.normalz, (core::Vec2{0.0f, 0.0f}));
}

TEST_F(SliderTest, ABodyAtFifteenOrFasterIsLeftAlone) {
    slider& s = surface();
    run(1);
    for (float speed : {15.0f, 30.0f}) {
        ballBody->setVelocity({speed, 0.0f});
        ballBody->setGravityScale(1.0f);
        s.onCollisionStay(contact(*ballEntity, {0.0f, -1.0f}));
        EXPECT_EQ(ballBody->velocity(), (core::Vec2{speed, 0.0f}));
        EXPECT_FLOAT_EQ(ballBody->gravity(), 1.0f);
        EXPECT_EQ(s.normalz, (core::Vec2{0.0f, 0.0f}));
    }
}

TEST_F(SliderTest, OnlyTheBallLayerSetsTheNormalAndTheCameraOffset) {
    slider& s = surface();
    s.decaled = true;
    run(1);
    engine::Entity& crate = entity("Crate", {3, 1});
    body(crate);
    box(crate, {0.5f, 0.5f});
    s.onCollisionStay(contact(crate, {0.0f, -1.0f}));
    EXPECT_EQ(s.normalz, (core::Vec2{0.0f, 0.0f}));
    s.onCollisionStay(contact(*ballEntity, {0.0f, -1.0f}));
    auto* cam = ballEntity->getComponent<climb::ball>()->Camera->getComponent<climb::Cameracode>();
    EXPECT_NEAR(cam->decalcam.x, 8.0f, 1e-4f); // (0, -1) turned 90 degrees, times 8
    EXPECT_NEAR(cam->decalcam.y, 0.0f, 1e-4f);
    s.onCollisionExit(contact(*ballEntity, {0.0f, 0.0f}));
    EXPECT_EQ(cam->decalcam, (core::Vec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(SliderTest, TheHoldKicksTheBallOffWithOneEffectAndTheLeavingBoostsIt) {
    slider& s = surface();
    run(1);
    ballBody->setVelocity({0.0f, 0.0f});
    s.onCollisionStay(contact(*ballEntity, {0.0f, -1.0f}));
    const core::Vec2 before = ballBody->velocity();
    ballBody->setGravityScale(-1.0f);
    s.Jump(*ballEntity, true);
    EXPECT_NEAR(ballBody->velocity().y, before.y + 8.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ballBody->gravity(), 1.0f);
    EXPECT_TRUE(s.exited);
    EXPECT_EQ(line->texture("_MainTex"), flecheTex);
    run(1);
    EXPECT_EQ(effects(), 1);
    // The puff shows: its sparks fly from the ball.
    int sparks = 0;
    for (auto& e : scene().entities())
        if (e->alive() && e->name() == "Slider kick")
            if (auto* fx = e->getComponent<engine::ParticleSystem>()) sparks += fx->particleCount();
    EXPECT_GT(sparks, 0);
    seconds(1.1);
    EXPECT_EQ(effects(), 0); // each effect lasts a second

    // Leaving: the boost is the drag of the last contact normal, once.
    const core::Vec2 v = ballBody->velocity();
    const core::Vec2 boost = s.Tract({0.0f, -1.0f}, *ballBody);
    s.onCollisionExit(contact(*ballEntity, {0.0f, 0.0f}));
    EXPECT_FALSE(s.exited);
    EXPECT_NEAR(ballBody->velocity().x, v.x + boost.x, 1e-4f);
    EXPECT_NEAR(ballBody->velocity().y, v.y + boost.y, 1e-4f);
    s.onCollisionExit(contact(*ballEntity, {0.0f, 0.0f}));
    EXPECT_NEAR(ballBody->velocity().x, v.x + boost.x, 1e-4f);
    s.Jump(*ballEntity, false);
    EXPECT_EQ(line->texture("_MainTex"), slidTex);
}

TEST_F(SliderTest, HoldingAwayFromTheSurfaceOnlyArmsItAndChangesTheTexture) {
    slider& s = surface();
    run(1);
    ballBody->setVelocity({1.0f, 2.0f});
    s.Jump(*ballEntity, true);
    run(1);
    EXPECT_EQ(ballBody->velocity(), (core::Vec2{1.0f, 2.0f}));
    EXPECT_TRUE(s.exited);
    EXPECT_EQ(effects(), 0);
    EXPECT_EQ(line->texture("_MainTex"), flecheTex);
}

TEST_F(SliderTest, AReversedSliderShowsItsOtherTextureAndScrollsTheOtherWay) {
    slider& s = surface(1.0f, -1);
    run(1);
    EXPECT_EQ(s.slid, rslidTex);
    EXPECT_EQ(line->texture("_MainTex"), rslidTex);
    EXPECT_FLOAT_EQ(anim->getFloat("speedy"), -1.0f);
    EXPECT_FLOAT_EQ(line->textureScroll.x, -2.0f);
}

TEST_F(SliderTest, ABallOnARealSliderIsCarriedAlongItAndTheRadiusKicksIt) {
    scene().physics().setGravity({0.0f, -9.81f});
    slider& s = surface();
    s.entity().addComponent<Heatobject>().type = 5;
    ballEntity->transform().setPosition({-3.0f, 0.3f, 0.0f});
    engine::Entity& radius = entity("Radius", {-3.0f, 0.3f}, ballEntity);
    body(radius, engine::BodyType::Kinematic);
    circle(radius, 2.0f, true);
    radius.addComponent<Ballheat>().ball = ballEntity;
    ballEntity->transform().setPosition({-3.0f, 0.3f, 0.0f});
    seconds(0.3);
    EXPECT_GT(ballEntity->transform().position().x, -2.0f); // dragged along +x
    EXPECT_LT(ballEntity->transform().position().y, 0.6f);  // and kept on the surface
    // Held a few steps: a kick needs the ball touching at that step, and a fast ball skips along.
    eng().input().pointerHeld = true;
    run(5);
    eng().input().pointerHeld = false;
    seconds(0.3);
    EXPECT_GT(ballEntity->transform().position().y, 0.6f); // kicked off
}
