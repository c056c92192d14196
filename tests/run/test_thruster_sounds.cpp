// The thrusters of a run have three launch sounds of their own, so a chain of launches does not
// play one sound over and over.

#include "gadgets/propulseur.h"
#include "run_fixture.h"

#include <set>

namespace runtest {
namespace {

class ThrusterSounds : public RunTest {};

TEST_F(ThrusterSounds, EveryThrusterOfTheClimbHasThreeDifferentLaunchSounds) {
    open();
    run(30);
    int thrusters = 0;
    for (auto& e : scene().entities())
        if (auto* p = e->getComponent<gadgets::propulseur>()) {
            ++thrusters;
            std::set<const engine::Clip*> clips;
            for (const auto& c : p->allclip)
                if (c) clips.insert(c.get());
            EXPECT_EQ(clips.size(), 3u) << e->name();
        }
    EXPECT_GT(thrusters, 0);
}

} // namespace
} // namespace runtest
