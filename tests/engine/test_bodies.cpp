// Bodies and joints: hinge limits, torques for one step, the world origin shift.

#include "core/log.h"
#include "engine/entity.h"
#include "engine/physics/hinge_joint.h"
#include "support.h"

#include <box2d/box2d.h>
#include <cmath>

namespace test {
namespace {

using engine::BodyType;

class Bodies : public EngineTest {};

struct HingeCase {
    const char* name;
    bool useLimits;
    float lowest; // the lowest angle the arm may reach, degrees
    // Also a bound on the lowest angle: the arm must get at least this far down.
    float highest;
};

class Hinge : public EngineTest, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(Hinge, AnArmFallingUnderGravityStopsAtItsLowerLimit) {
    // An arm hinged at its left end swings down clockwise.
    engine::Entity& arm = entity("Arm", {0, 0});
    body(arm).angularDamping = 0.5f;
    // Half the width as offset puts the left end of the box on the entity's origin, where the
    // pivot is expected to stay.
    box(arm, {3, 0.3f}).offset = {1.5f, 0};
    auto& hinge = arm.addComponent<engine::HingeJoint>();
    hinge.setUseLimits(GetParam().useLimits);
    // Set in both cases, so the case without limits also shows that they are ignored while
    // switched off.
    hinge.setLimits({-10, 20});
    float lowest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        eng().frame(0.02);
        // Tracked in each of the 150 frames, 3 s in all, because a free arm swings back up and its
        // final angle would say little.
        lowest = std::min(lowest, hinge.jointAngle());
    }
    ASSERT_TRUE(hinge.built());
    EXPECT_GE(lowest, GetParam().lowest);
    EXPECT_LE(lowest, GetParam().highest);
    // Only a limited arm has a known resting angle; a free one may still be swinging.
    if (GetParam().useLimits) {
        EXPECT_NEAR(arm.transform().rotation(), -10.0f, 1.0f);
    }
    // The hinge holds the pivot in place.
    EXPECT_NEAR(arm.transform().position().x, 0.0f, 0.02f);
    EXPECT_NEAR(arm.transform().position().y, 0.0f, 0.02f);
}

// With limits the arm must stop within a degree of -10. Without them it must fall past -60.
INSTANTIATE_TEST_SUITE_P(Bodies, Hinge,
                         ::testing::Values(HingeCase{"WithLimits", true, -11.0f, -9.0f},
                                           HingeCase{"WithoutLimits", false, -360.0f, -60.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, ATorqueActsForOneStepOnly) {
    physics().setGravity({0, 0});
    engine::Entity& e = entity("Wheel", {0, 0});
    engine::RigidBody& rb = body(e);
    // Damping would slow the wheel and spoil the comparison after the second step.
    rb.angularDamping = 0.0f;
    circle(e, 0.5f);
    eng().frame(0.02);
    ASSERT_EQ(rb.angularVelocity(), 0.0f);
    rb.addTorque(3.0f);
    eng().frame(0.02);
    // Torque over inertia times the step is the gain in radians per second; the last factors turn
    // it into degrees, the unit of angularVelocity.
    const float expected = 3.0f / rb.inertia() * 0.02f * 180.0f / 3.14159265f;
    EXPECT_NEAR(rb.angularVelocity(), expected, expected * 1e-3f);
    eng().frame(0.02);
    EXPECT_NEAR(rb.angularVelocity(), expected, expected * 1e-3f) << "no torque in the second step";
}

TEST_F(Bodies, AForceActsForOneStepOnly) {
    physics().setGravity({0, 0});
    engine::Entity& e = entity("Puck", {0, 0});
    engine::RigidBody& rb = body(e);
    rb.mass = 2.0f;
    circle(e, 0.5f);
    eng().frame(0.02);
    rb.addForce({10, 0});
    eng().frame(0.02);
    // 10 / 2 * 0.02 = 0.1. If the force were still acting in the next step, the speed would be
    // 0.2.
    EXPECT_NEAR(rb.velocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
    eng().frame(0.02);
    EXPECT_NEAR(rb.velocity().x, 0.1f, 1e-5f);
}

TEST_F(Bodies, ShiftingTheWorldOriginKeepsVelocitiesAndRelativePositions) {
    engine::Entity& a = entity("A", {100, 50});
    engine::RigidBody& ra = body(a);
    circle(a, 0.5f);
    engine::Entity& b = entity("B", {103, 52});
    engine::RigidBody& rb = body(b);
    box(b, {1, 1});
    // Different velocities make the offset between the bodies change with each step, so a lost
    // velocity would show in the final check.
    ra.setVelocity({2, 1});
    rb.setVelocity({-1, 3});
    run(5, 0.02);
    const core::Vec2 va = ra.velocity(), vb = rb.velocity();
    const core::Vec3 pa = a.transform().position(), pb = b.transform().position();

    // The offset is subtracted from positions, which brings A from near (100, 50) to near the
    // origin; velocities must come through exactly equal.
    physics().shiftOrigin({100, 50, 0});
    EXPECT_EQ(ra.velocity(), va);
    EXPECT_EQ(rb.velocity(), vb);
    EXPECT_NEAR(a.transform().position().x, pa.x - 100, 1e-4f);
    EXPECT_NEAR(a.transform().position().y, pa.y - 50, 1e-4f);
    EXPECT_NEAR(ra.position().x, a.transform().position().x, 1e-4f) << "the body moved with its entity";

    eng().frame(0.02);
    // One more step moves both as if nothing had happened: same velocities, same offset between them.
    EXPECT_NEAR(ra.velocity().x, va.x, 1e-4f);
    EXPECT_NEAR(ra.velocity().y, va.y - 9.81f * 0.02f, 1e-3f);
    const core::Vec3 d = b.transform().position() - a.transform().position();
    // The step changes the velocity first and then moves by the new one, hence gravity * 0.02
    // inside the velocity. The positions were taken before the shift, which cancels out in a
    // difference.
    const core::Vec3 expected = (pb + core::Vec3{vb.x, vb.y - 9.81f * 0.02f} * 0.02f) -
                                (pa + core::Vec3{va.x, va.y - 9.81f * 0.02f} * 0.02f);
    EXPECT_NEAR(d.x, expected.x, 1e-3f);
    EXPECT_NEAR(d.y, expected.y, 1e-3f);
}

TEST_F(Bodies, ABodyOutOfTheSimulationKeepsItsPoseAndTouchesNothing) {
    engine::Entity& e = entity("Ghost", {0, 5});
    engine::RigidBody& rb = body(e);
    circle(e, 0.5f);
    eng().frame(0.02);
    rb.setSimulated(false);
    const core::Vec3 p = e.transform().position();
    run(10, 0.02);
    // Exact equality is meant: ten steps of gravity must not move the entity at all.
    EXPECT_EQ(e.transform().position(), p);
    rb.setSimulated(true);
    // Gravity acts again once the body is back, and it falls from the height it kept.
    run(10, 0.02);
    EXPECT_LT(e.transform().position().y, p.y);
}

// Code that moves a body somewhere the physics cannot hold (not a number, or far beyond the
// world) gets an error in the log; the body stays at the edge and the step goes on.
struct FarPose {
    const char* name;
    core::Vec3 position;
    // Where the physics body must end up, compared exactly.
    core::Vec2 held;
};

class BodiesFarOut : public Bodies, public ::testing::WithParamInterface<FarPose> {};

TEST_P(BodiesFarOut, APoseBeyondThePhysicsIsLoggedAndHeldAtTheEdge) {
    engine::Entity& e = entity("Stray", {0, 0});
    // Gravity does not move a kinematic body, so after three steps it should still be exactly at
    // the held position.
    engine::RigidBody& rb = body(e, engine::BodyType::Kinematic);
    circle(e, 0.5f);
    engine::Entity& trigger = entity("Zone", {0, 0});
    // The body starts inside this trigger, so the bad pose arrives while the two overlap and the
    // step has to cope with that as well.
    box(trigger, {2, 2}, true);
    eng().frame(0.02);
    core::LogCapture log;
    e.transform().setPosition(GetParam().position);
    run(3, 0.02);
    EXPECT_TRUE(log.contains(core::LogLevel::Error, "beyond what the physics holds")) << GetParam().name;
    // The physics body must still exist before its position can be read.
    ASSERT_NE(rb.body(), nullptr);
    EXPECT_EQ(rb.body()->GetPosition().x, GetParam().held.x);
    EXPECT_EQ(rb.body()->GetPosition().y, GetParam().held.y);
}

// Each coordinate is held on its own. A NaN x ends at 0 while y keeps its 2, minus infinity
// becomes -1e6, and 3e7 is cut to 1e6 beside an unchanged y of 1.
INSTANTIATE_TEST_SUITE_P(Bodies, BodiesFarOut,
                         ::testing::Values(FarPose{"NotANumber", {std::nanf(""), 2, 0}, {0, 2}},
                                           FarPose{"Infinite", {0, -INFINITY, 0}, {0, -1e6f}},
                                           FarPose{"FarOut", {3e7f, 1, 0}, {1e6f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace test

namespace test {
namespace {

// A world at rest skips looking over its components before a step; whatever changes after that
// must still reach the simulation.
TEST_F(Bodies, AWorldAtRestStillTakesEveryChange) {
    engine::Entity& ground = entity("Ground", {0, -0.5f});
    engine::BoxCollider& floor = box(ground, {20, 1});
    engine::Entity& crate = entity("Crate", {0, 0.5f});
    engine::RigidBody& rb = body(crate);
    box(crate, {1, 1});
    // Switched off once built, so that nothing waits on it while the world rests.
    engine::Entity& later = entity("Later", {4, 4});
    body(later, BodyType::Kinematic);
    engine::BoxCollider& hidden = box(later, {1, 1});
    run(1);
    ASSERT_FALSE(hidden.fixtures().empty());
    later.setActive(false);
    seconds(3.0);
    ASSERT_TRUE(hidden.fixtures().empty());
    ASSERT_NE(rb.body(), nullptr);
    ASSERT_FALSE(rb.body()->IsAwake()); // settled: nothing to sync

    // Each change made alone to the settled world.
    crate.transform().setPosition({5, 3}); // a teleport of the sleeping crate
    run(1);
    EXPECT_NEAR(rb.body()->GetPosition().x, 5.0f, 1e-3f);
    EXPECT_GT(rb.body()->GetPosition().y, 2.9f);
    seconds(3.0);
    later.setActive(true);
    run(1);
    EXPECT_FALSE(hidden.fixtures().empty());
    seconds(3.0);
    engine::Entity& wall = entity("Wall", {-6, 2});
    engine::BoxCollider& added = box(wall, {1, 4});
    run(1);
    EXPECT_FALSE(added.fixtures().empty());
    seconds(3.0);
    ASSERT_FALSE(rb.body()->IsAwake());
    floor.setTrigger(true);
    run(1);
    ASSERT_FALSE(floor.fixtures().empty());
    EXPECT_TRUE(floor.fixtures().front()->IsSensor());
    // The floor is a trigger now: the crate falls through it.
    seconds(1.0);
    EXPECT_LT(crate.transform().position().y, -1.0f);
}

} // namespace
} // namespace test
