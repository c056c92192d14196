// Flippers and gears: the torques of the hold and of its release, mirrored hinges, skins and tints.
#include "engine/physics/hinge_joint.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "gadgets/flip.h"
#include "gadgets/gear.h"
#include "state/savesystem.h"
#include "support.h"

#include <functional>

using namespace gadgets;

namespace {

class FlipGearTest : public test::GadgetTest {
protected:
    // A free body (no hinge) so that one step's torque shows as a turning speed.
    engine::Entity& piece(float scaleX) {
        engine::Entity& e = entity("Piece", {0, 0});
        e.transform().setLocalScale({scaleX, 1.0f, 1.0f});
        body(e);
        circle(e, 0.5f);
        return e;
    }
    // The sign of the turning speed after one step, or 0.
    static int turning(engine::Entity& e) {
        float w = e.getComponent<engine::RigidBody>()->angularVelocity();
        return w > 0.0f ? 1 : (w < 0.0f ? -1 : 0);
    }
};

} // namespace

TEST_F(FlipGearTest, FlipperTorquesFollowRightScaleAndTheHold) {
    struct Row {
        float right, scaleX;
        bool activate;
        int sign;
    } rows[] = {
        {1, 1, true, 1},   {1, 1, false, -1}, {-1, 1, true, -1}, {-1, 1, false, 1},
        {1, -1, true, -1}, {1, -1, false, 1}, {-1, -1, true, 1}, {-1, -1, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "right " << row.right << " scale " << row.scaleX << " hold " << row.activate);
        engine::Entity& e = piece(row.scaleX);
        auto& f = e.addComponent<flip>();
        f.right = row.right;
        run(1);
        // A mirrored flipper gets a hinge of its own; free it to see the torque alone.
        if (row.scaleX < 0.0f) {
            e.removeComponent(*f.hinge);
            run(1);
        }
        f.Torquing(row.activate);
        run(1);
        EXPECT_EQ(turning(e), row.sign);
        eng().destroy(e);
        run(1);
    }
}

TEST_F(FlipGearTest, AMirroredFlipperGetsAFreshHingeLimitedToThirtyTimesRight) {
    for (float right : {1.0f, -1.0f}) {
        SCOPED_TRACE(right);
        engine::Entity& e = piece(-1.0f);
        auto& old = e.addComponent<engine::HingeJoint>();
        old.anchor = {0.4f, 0.0f};
        old.limitsAtStart = {-60.0f, 10.0f};
        auto& f = e.addComponent<flip>();
        f.right = right;
        f.hinge = &old;
        run(1);
        ASSERT_TRUE(f.hinge);
        EXPECT_NE(f.hinge.get(), &old);
        EXPECT_EQ(e.getComponents<engine::HingeJoint>().size(), 1u);
        EXPECT_EQ(f.hinge->anchor, (core::Vec2{0.0f, 0.0f}));
        EXPECT_FLOAT_EQ(f.hinge->limits().min, 0.0f);
        EXPECT_FLOAT_EQ(f.hinge->limits().max, 30.0f * right);
        EXPECT_TRUE(f.hinge->useLimits);
        EXPECT_FLOAT_EQ(f.scaled, -1.0f);
        eng().destroy(e);
        run(1);
    }
}

TEST_F(FlipGearTest, AMirroredFlipperSwingsBetweenItsLimits) {
    engine::Entity& e = piece(-1.0f);
    auto& f = e.addComponent<flip>();
    f.right = -1.0f; // limits 0 and -30: the release turns it clockwise, the hold back
    run(1);
    for (int i = 0; i < 200; ++i) {
        f.Torquing(false);
        run(1);
    }
    EXPECT_NEAR(f.hinge->jointAngle(), -30.0f, 2.0f);
    for (int i = 0; i < 100; ++i) {
        f.Torquing(true);
        run(1);
    }
    EXPECT_NEAR(f.hinge->jointAngle(), 0.0f, 2.0f);
}

TEST_F(FlipGearTest, AnUnmirroredFlipperKeepsTheHingeOfItsTemplate) {
    engine::Entity& e = piece(1.0f);
    auto& h = e.addComponent<engine::HingeJoint>();
    h.setEnabled(false);
    auto& f = e.addComponent<flip>();
    f.hinge = &h;
    run(1);
    EXPECT_EQ(f.hinge.get(), &h);
    EXPECT_TRUE(h.enabled());
}

TEST_F(FlipGearTest, LimitFoldsTheRotationIntoAHalfTurnEachWay) {
    engine::Entity& e = entity("Flipper", {0, 0});
    auto& f = e.addComponent<flip>();
    for (auto [rotation, folded] : {std::pair{270.0f, -90.0f},
                                    {180.0f, 180.0f},
                                    {-180.0f, 180.0f},
                                    {30.0f, 30.0f},
                                    {-30.0f, -30.0f},
                                    {540.0f, 180.0f}}) {
        e.transform().setRotation(rotation);
        EXPECT_FLOAT_EQ(f.Limit(), folded) << rotation;
    }
}

TEST_F(FlipGearTest, AFlipperWearsTheEquippedSkinOrKeepsItsOwnPicture) {
    const engine::SpriteHandle saved = lc::Savesystem::flip;
    const auto own = engine::Resources::addSprite("test/flip-own");
    const auto skin = engine::Resources::addSprite("test/flip-skin");

    engine::Entity& e = entity("Flipper", {0, 0});
    auto& sprite = e.addComponent<engine::SpriteRenderer>();
    sprite.sprite = own;
    auto& f = e.addComponent<flip>();
    f.skinner = &sprite;
    lc::Savesystem::flip = nullptr;
    f.Skinning();
    EXPECT_EQ(sprite.sprite, own);
    lc::Savesystem::flip = skin;
    f.Skinning();
    EXPECT_EQ(sprite.sprite, skin);
    lc::Savesystem::flip = saved;
}

TEST_F(FlipGearTest, AFlipperInARunOpenedWithoutTheBootLooksUpTheEquippedSkin) {
    const engine::SpriteHandle saved = lc::Savesystem::flip;
    const auto equipped = engine::Resources::addSprite("Skins/Flip/fliptris");
    lc::Dataplayer record;
    record.skinflip = "fliptris";
    lc::Savesystem::SaveDataplayer(record);

    engine::Entity& e = entity("Flipper", {0, 0});
    auto& sprite = e.addComponent<engine::SpriteRenderer>();
    auto& f = e.addComponent<flip>();
    f.skinner = &sprite;
    lc::Savesystem::flip = nullptr;
    f.Skinning();
    EXPECT_EQ(sprite.sprite, equipped);
    EXPECT_EQ(lc::Savesystem::flip, equipped);
    lc::Savesystem::flip = saved;
}

TEST_F(FlipGearTest, AGearTurnsAndShowsRedOnlyWhileDriven) {
    struct Row {
        float dir, scaleX;
        bool activate;
        int sign;
        core::Color tint;
    } rows[] = {
        {1, 1, true, 1, {1, 0.6f, 0.6f, 1}},
        {-1, 1, true, -1, {1, 0.6f, 0.6f, 1}},
        {1, -1, true, -1, {1, 0.6f, 0.6f, 1}},
        {1, 1, false, 0, {1, 1, 1, 1}},
    };
    for (const Row& row : rows) {
        engine::Entity& e = piece(row.scaleX);
        auto& sprite = e.addComponent<engine::SpriteRenderer>();
        sprite.color = {0, 0, 1, 1};
        auto& g = e.addComponent<gear>();
        g.dir = row.dir;
        g.engre = &sprite;
        run(1);
        g.Torquing(row.activate);
        run(1);
        EXPECT_EQ(turning(e), row.sign);
        EXPECT_EQ(sprite.color, row.tint);
        eng().destroy(e);
        run(1);
    }
}

TEST_F(FlipGearTest, ADrivenFlipperOrGearGlowsAndTheGlowGoesSoonAfterTheDriveStops) {
    for (bool isGear : {false, true}) {
        SCOPED_TRACE(isGear ? "gear" : "flipper");
        engine::Entity& e = piece(1.0f);
        engine::Entity& lamp = entity("Glow", {0, 0}, &e);
        lamp.setActive(false);
        std::function<void(bool)> drive;
        if (isGear) {
            auto& g = e.addComponent<gear>();
            g.glow = lamp;
            drive = [&g](bool on) { g.Torquing(on); };
        } else {
            auto& f = e.addComponent<flip>();
            f.glow = lamp;
            drive = [&f](bool on) { f.Torquing(on); };
        }
        run(1);
        EXPECT_FALSE(lamp.activeSelf());
        drive(true);
        EXPECT_TRUE(lamp.activeSelf());
        run(3); // a few frames between the drive's physics steps: still lit
        drive(true);
        EXPECT_TRUE(lamp.activeSelf());
        drive(false); // released: it fades with the linger, not at once
        EXPECT_TRUE(lamp.activeSelf());
        run(10); // the drive calls stopped (the ball left the radius): it goes out
        EXPECT_FALSE(lamp.activeSelf());
        eng().destroy(e);
        run(1);
    }
}
