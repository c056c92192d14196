// Rails: travel between stops with pauses, waiting for release, and the drop of a dropping rail.
#include "curves/spline.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "gadgets/rail.h"
#include "support.h"

using namespace gadgets;

namespace {

class RailTest : public test::GadgetTest {
protected:
    rail& track(core::Vec2 at, float scaleX = 1.0f) {
        engine::Entity& e = entity("Rail", at);
        e.transform().setLocalScale({scaleX, 1.0f, 1.0f});
        curve = &e.addComponent<curves::spline>();
        curve->points = {core::Vec3{0, 0, 0}, core::Vec3{0, 2, 0}, core::Vec3{4, 2, 0}, core::Vec3{4, 0, 0}};
        e.addComponent<engine::LineRenderer>();
        carriage = &entity("Carriage", at);
        auto& r = e.addComponent<rail>();
        r.train = carriage;
        return r;
    }
    // Where the carriage should stand at curve parameter t.
    core::Vec3 at(const rail& r, float t, float scaleX = 1.0f) const {
        core::Vec3 b = curve->Place(t);
        return r.entity().transform().position() + core::Vec3{b.x * scaleX, b.y, b.z};
    }
    void expectAt(core::Vec3 want, float within = 1e-3f) const {
        core::Vec3 got = carriage->transform().position();
        EXPECT_NEAR(got.x, want.x, within);
        EXPECT_NEAR(got.y, want.y, within);
    }

    curves::spline* curve = nullptr;
    engine::Entity* carriage = nullptr;
};

} // namespace

TEST_F(RailTest, ARailShuttlesBetweenTwoStopsStartingFromTheLast) {
    rail& r = track({1, 1});
    r.locs = {0.0f, 1.0f};
    r.speed = 2.0f; // half a second a leg
    seconds(0.6);   // the pause, and the leg under way
    EXPECT_TRUE(r.lerping);
    seconds(0.5);
    expectAt(at(r, 0.0f)); // from 1 to 0 first
    EXPECT_EQ(r.currentloc, 1);
    EXPECT_FALSE(r.lerping);
    seconds(1.1);
    expectAt(at(r, 1.0f));
    EXPECT_EQ(r.currentloc, 0);
}

TEST_F(RailTest, TheCarriageFollowsTheCurveThroughALeg) {
    rail& r = track({0, 0});
    r.locs = {1.0f, 0.0f}; // the first leg runs from 0 to 1
    r.interval = 0.0f;
    r.speed = 1.0f;
    for (int i = 0; i < 10 && r.T == 0.0f; ++i)
        run(1);
    const float t = r.T;
    ASSERT_GT(t, 0.0f);
    expectAt(at(r, t));
}

TEST_F(RailTest, AWaitingRailKeepsItsLegPendingUntilReleased) {
    rail& r = track({0, 0});
    r.locs = {1.0f, 0.0f};
    r.trigger = false;
    carriage->transform().setPosition({-7.0f, -7.0f, 0.0f});
    seconds(2.0);
    EXPECT_TRUE(r.lerping);
    EXPECT_FLOAT_EQ(r.T, 0.0f);
    expectAt({-7.0f, -7.0f, 0.0f});
    r.trigger = true; // a thruster on it caught the ball
    run(1);
    EXPECT_GT(r.T, 0.0f); // at once: the pause is over
}

TEST_F(RailTest, ARailThatDoesNotDisplaceNeverMoves) {
    rail& r = track({0, 0});
    r.locs = {1.0f, 0.0f};
    r.displacing = false;
    carriage->transform().setPosition({-7.0f, -7.0f, 0.0f});
    seconds(2.0);
    expectAt({-7.0f, -7.0f, 0.0f});
}

TEST_F(RailTest, ASingleStopHoldsTheCarriageAtThatPoint) {
    rail& r = track({0, 0});
    r.locs = {0.5f};
    r.interval = 0.1f;
    seconds(3.0);
    expectAt(at(r, 0.5f));
    EXPECT_EQ(r.currentloc, 0);
}

TEST_F(RailTest, ADroppingRailRunsOnceThenPushesItsCarriageAlongTheEndTangent) {
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        rail& r = track({0, 0}, mirror);
        r.locs = {1.0f, 0.0f};
        r.dropy = true;
        r.interval = 0.0f;
        r.speed = 5.0f;
        run(1);
        auto& line = *r.entity().getComponent<engine::LineRenderer>();
        EXPECT_EQ(line.gradient.evaluate(0.0f), (core::Color{1, 1, 1, 1}));
        EXPECT_EQ(line.gradient.evaluate(1.0f), (core::Color{1, 0.15f, 0.15f, 1}));
        for (int i = 0; i < 200 && !carriage->getComponent<engine::RigidBody>(); ++i)
            run(1);
        expectAt(at(r, 1.0f, mirror), 0.02f); // the push already acted in the step of the drop
        auto* body = carriage->getComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr); // the carriage had none: it gets one
        EXPECT_EQ(body->type(), engine::BodyType::Dynamic);
        run(1);
        // End tangent 3 (P3 - P2) = (0, -6), times 3: a push straight down, mirrored x stays 0.
        EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
        EXPECT_LT(body->velocity().y, 0.0f);
        const core::Vec3 dropped = carriage->transform().position();
        seconds(2.0);
        EXPECT_FALSE(r.lerping);
        EXPECT_NE(carriage->transform().position(), dropped); // it moves on its own now
        eng().destroy(r.entity());
        eng().destroy(*carriage);
        run(1);
    }
}

TEST_F(RailTest, TheDropPushIsMirroredWithTheRail) {
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        rail& r = track({0, 0}, mirror);
        curve->points = {core::Vec3{0, 0, 0}, core::Vec3{1, 0, 0}, core::Vec3{2, 0, 0}, core::Vec3{3, 0, 0}};
        auto& b = carriage->addComponent<engine::RigidBody>();
        b.bodyType = engine::BodyType::Kinematic;
        b.simulatedAtStart = false;
        r.locs = {1.0f, 0.0f};
        r.dropy = true;
        r.interval = 0.0f;
        r.speed = 5.0f;
        while (!b.simulated() || b.type() != engine::BodyType::Dynamic)
            run(1);
        run(1);
        // Tangent (3, 0) x 3 for one step of 0.02 s on 1 kg.
        EXPECT_NEAR(b.velocity().x, 9.0f * 0.02f * mirror, 1e-3f);
        eng().destroy(r.entity());
        eng().destroy(*carriage);
        run(1);
    }
}
