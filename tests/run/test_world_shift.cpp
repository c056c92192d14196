// The world shift on the real Volcano chain: stages placed before a shift still catch the ball after it.

#include "gadgets/propulseur.h"
#include "run_fixture.h"

namespace runtest {
namespace {

class WorldShift : public RunTest {};

// The thruster holding the ball, or none.
gadgets::propulseur* holder(engine::Entity& ball) {
    return ball.parent() ? ball.parent()->getComponent<gadgets::propulseur>() : nullptr;
}

TEST_F(WorldShift, ThreeShiftsInARowLeaveTheStagesAboveCatchingTheBall) {
    open();
    run(60); // the ball settles into the first stage's entry thruster
    engine::Entity& ball = ballEntity();
    ASSERT_NE(holder(ball), nullptr) << "the first stage catches the ball at its base";

    for (int shift = 1; shift <= 3; ++shift) {
        SCOPED_TRACE("shift " + std::to_string(shift));
        climb::Manager& m = manager();
        m.delay = 46; // the next entry is the 47th since the last shift
        // goals[0] is the top of the stage the ball is in: the base of the stage above, placed before
        // this shift. Its entry thruster sits one unit above that base; the ball arrives there as a
        // launch would bring it.
        ASSERT_EQ(m.goals.size(), 3u);
        const core::Vec3 base = m.goals[0]->transform().position();
        const float offsetBefore = keeper().tempmeter;
        dropBallAt(base + core::Vec3{0, 1.2f, 0});
        run(10);

        EXPECT_EQ(m.delay, 0);
        EXPECT_NEAR(keeper().tempmeter - offsetBefore, base.y, 1e-3f) << "the shifted height is kept";
        gadgets::propulseur* p = holder(ball);
        ASSERT_NE(p, nullptr) << "the entered stage's thruster caught the ball";
        EXPECT_TRUE(p->load);
        // The entered stage's base is the origin, so its entry thruster holds the ball at (0, 1).
        EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-3f);
        EXPECT_NEAR(ball.transform().position().y, 1.0f, 1e-3f);
        EXPECT_TRUE(theBall().alive);
    }
    EXPECT_LT(std::abs(ball.transform().position().y), 30.0f) << "coordinates stay small";
}

TEST_F(WorldShift, AStagePlacedBeforeTheShiftStillCatchesAFallingBall) {
    // The ball is launched from the shifted stage and lands on a thruster of the stage above, which was
    // placed before the shift: a drop from above its entry thruster stands in for the flight.
    open();
    run(60);
    climb::Manager& m = manager();
    m.delay = 46;
    dropBallAt(m.goals[0]->transform().position() + core::Vec3{0, 1.2f, 0});
    run(10);
    ASSERT_EQ(m.delay, 0) << "the world has shifted";
    const core::Vec3 above = m.goals[0]->transform().position(); // placed before the shift
    dropBallAt(above + core::Vec3{0, 3.0f, 0});
    run(60);
    engine::Entity& ball = ballEntity();
    ASSERT_NE(holder(ball), nullptr);
    EXPECT_NEAR(ball.transform().position().x, above.x, 0.05f);
    EXPECT_NEAR(ball.transform().position().y, above.y + 1.0f, 0.05f);
}

} // namespace
} // namespace runtest
