// A revived ball leaves behind the gadgets of its place of death: a magnet that held the ball when
// it died pulls it no more once a revive has put it far away, however long the hold lasts.

#include "climb/resurrect.h"
#include "engine/loader.h"
#include "gadgets/aimant.h"
#include "gadgets/ballheat.h"
#include "run_fixture.h"
#include "state/savesystem.h"

#include <algorithm>

namespace runtest {
namespace {

class LeftBehind : public RunTest {
protected:
    gadgets::Ballheat& heat() { return *scene().findComponent<gadgets::Ballheat>(); }
    bool listed(const engine::Entity& e) {
        const auto& h = heat().Heated;
        return std::any_of(h.begin(), h.end(), [&](const auto& r) { return r.get() == &e; });
    }
    void hold(bool on, int frames) {
        for (int i = 0; i < frames; ++i) {
            eng().input().advance(on, {});
            run(1);
        }
    }
};

TEST_F(LeftBehind, AMagnetAtThePlaceOfDeathDoesNotPullTheRevivedBall) {
    lc::Dataplayer d;
    d.coins = 500;
    lc::Savesystem::SaveDataplayer(d);
    open();
    run(30);
    // The ball still over a magnet, held by it when the lava comes.
    const core::Vec3 at = ballEntity().transform().position();
    // Beside the start, in view, clear of the thrusters.
    dropBallAt({at.x - 3.0f, at.y + 3.0f, 0});
    engine::Entity& magnet =
        eng().instantiate(eng().loader().templateNamed("gadgets/magnet"), {at.x - 3.0f, at.y + 4.0f, 0});
    hold(true, 10);
    ASSERT_TRUE(listed(magnet)) << heat().Heated.size() << " listed; radius at "
                                << heat().entity().transform().position().y << ", magnet at "
                                << magnet.transform().position().y << " layer " << magnet.layer()
                                << " radius layer " << heat().entity().layer();
    auto* pull = magnet.getComponent<gadgets::aimant>();
    ASSERT_TRUE(pull && pull->attracting());
    theBall().Death();
    run(2);
    scene().findComponent<climb::resurrect>()->Pay();
    run(2);
    ASSERT_TRUE(theBall().alive);
    const core::Vec3 back = ballEntity().transform().position();
    ASSERT_GT(std::abs(back.y - magnet.transform().position().y), 10.0f) << "revived far from the magnet";
    // The hold goes on after the revive: the magnet left behind gets no call.
    hold(true, 60);
    EXPECT_FALSE(listed(magnet));
    EXPECT_FALSE(pull->attracting());
}

} // namespace
} // namespace runtest
