// A newcomer's first minutes: the lava gives an idle ball at the Volcano start time to look around,
// and the tutorial cannot be lost to it.

#include "climb/lava.h"
#include "run_fixture.h"

namespace runtest {
namespace {

class FirstMinutes : public RunTest {
protected:
    // Seconds until the ball dies with nobody playing, up to `limit`.
    double idleSeconds(const std::string& scene, double limit) {
        open(scene);
        int frames = 0;
        while (theBall().alive && frames < limit * 60) {
            run(1);
            ++frames;
        }
        return frames / 60.0;
    }
};

TEST_F(FirstMinutes, TheVolcanoLavaTakesAtLeastEightSecondsToReachAnIdleBall) {
    const double t = idleSeconds("Volcano", 60);
    EXPECT_GE(t, 8.0);
    EXPECT_LT(t, 60.0) << "the lava still comes";
}

TEST_F(FirstMinutes, TheTutorialLavaWaits) {
    for (const char* scene : {"New tutorial", "Tutorial"}) {
        EXPECT_GE(idleSeconds(scene, 60), 60.0) << scene;
        EXPECT_TRUE(theBall().alive) << scene;
    }
}

} // namespace
} // namespace runtest
