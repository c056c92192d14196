// The Ruby Cavern on the game's own content: the stage's spawner lets the lava loose and hands it to
// the goal; the goal stops it, swaps pause for leave, rewards only the first completion (its 1000
// coins replacing the run's), reports the achievement only when signed in, and leaves for the hub.

#include "boot_rig.h"
#include "climb/lava.h"
#include "climb/playermanager.h"
#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "menus/rubycavern.h"
#include "platform/account_ids.h"
#include "state/savesystem.h"

#include <gtest/gtest.h>

namespace {

using boot::test::BootRig;
using Call = platform::ScriptedGameServices::Call;

struct Cavern : ::testing::Test {
    BootRig rig;

    void open(lc::Dataplayer record = {}) {
        record.tutocomplete = true;
        rig.writePlayer(record);
        rig.engine->openScene("RubyCavern");
        ball = find("/Ball");
        rig.step();
    }
    engine::Entity* find(const std::string& path) { return rig.engine->scene().find(path); }
    engine::Collider& ballBody() { return *ball->getComponent<engine::CircleCollider>(); }
    engine::Collider& radius() { return *ball->children().front()->getComponent<engine::CircleCollider>(); }
    lc::RubyCavern& goal() { return *find("/Stage/End")->getComponent<lc::RubyCavern>(); }
    climb::Playermanager& keeper() { return *find("/Keeper")->getComponent<climb::Playermanager>(); }
    lc::Dataplayer stored() { return *lc::Savesystem::LoadDataplayer(); }
    int rewardWindows() {
        int n = 0;
        for (auto& e : rig.engine->scene().entities())
            if (e->alive() && !e->parent() && e->name() == "CavernReward") ++n;
        return n;
    }
    // Lets the spawner below the ball make the lava.
    climb::Lava& spawnLava() {
        auto* spawner = find("/Stage/Spawn")->getComponent<climb::Spawnlava>();
        spawner->onTriggerEnter(ballBody());
        rig.step();
        auto* lava = rig.engine->scene().findComponent<climb::Lava>();
        if (!lava) throw std::runtime_error("no lava was made");
        return *lava;
    }

    engine::Entity* ball = nullptr;
};

TEST_F(Cavern, TheSpawnerMakesTheLavaOnce25BelowTheBallAndHandsItToTheGoal) {
    open();
    EXPECT_EQ(rig.engine->scene().findComponent<climb::Lava>(), nullptr) << "no lava before the spawner";
    const float y = ball->transform().position().y;
    climb::Lava& lava = spawnLava();
    EXPECT_NEAR(lava.entity().transform().position().y, y - 25.0f, 0.5f);
    EXPECT_EQ(goal().lav.get(), &lava);
    EXPECT_EQ(find("/Stage/Spawn"), nullptr) << "the spawner fires once and goes";
}

TEST_F(Cavern, TheFirstCompletionStopsTheLavaSwapsTheControlsAndReplacesTheRunsCoinsWith1000) {
    lc::Dataplayer before;
    before.coins = 70;
    open(before);
    climb::Lava& lava = spawnLava();
    keeper().c = 37; // collected on the way up
    ASSERT_TRUE(find("/Canvas/PauseButton")->activeSelf());

    goal().onTriggerEnter(ballBody());
    EXPECT_FALSE(lava.volcan);
    EXPECT_TRUE(find("/Canvas/LeaveButton")->activeSelf());
    EXPECT_FALSE(find("/Canvas/PauseButton")->activeSelf());
    EXPECT_TRUE(stored().RubyCaverncomplete);
    EXPECT_EQ(stored().coins, 1070) << "the reward replaces the run's coins";
    rig.step();
    EXPECT_EQ(rewardWindows(), 1);
}

TEST_F(Cavern, LaterCompletionsSaveNothingAndShowNoRewardButStillStopTheLava) {
    lc::Dataplayer done;
    done.coins = 500;
    done.RubyCaverncomplete = true;
    open(done);
    climb::Lava& lava = spawnLava();
    keeper().c = 12;
    goal().onTriggerEnter(ballBody());
    goal().onTriggerEnter(ballBody());
    rig.step();
    EXPECT_FALSE(lava.volcan);
    EXPECT_TRUE(find("/Canvas/LeaveButton")->activeSelf());
    EXPECT_EQ(stored().coins, 500);
    EXPECT_EQ(rewardWindows(), 0);
}

TEST_F(Cavern, AFirstCompletionReachedTwiceRewardsOnlyOnce) {
    open();
    goal().onTriggerEnter(ballBody());
    goal().onTriggerEnter(ballBody());
    rig.step();
    EXPECT_EQ(stored().coins, 1000);
    EXPECT_EQ(rewardWindows(), 1);
}

TEST_F(Cavern, OnlyTheBallLayerReachesTheGoal) {
    open();
    goal().onTriggerEnter(radius());
    EXPECT_FALSE(stored().RubyCaverncomplete);
    EXPECT_TRUE(find("/Canvas/PauseButton")->activeSelf());
    EXPECT_FALSE(find("/Canvas/LeaveButton")->activeSelf());
}

TEST_F(Cavern, TheAchievementIsReportedOnEveryEntryWhenSignedInAndNeverWhenSignedOut) {
    open();
    goal().onTriggerEnter(ballBody());
    EXPECT_EQ(rig.games->count(Call::ReportAchievement), 0);
    EXPECT_TRUE(stored().RubyCaverncomplete) << "the reward does not wait for the sign-in";

    rig.games->signedInState = true;
    goal().onTriggerEnter(ballBody());
    goal().onTriggerEnter(ballBody());
    ASSERT_EQ(rig.games->count(Call::ReportAchievement), 2);
    for (const auto& c : rig.games->calls)
        if (c.call == Call::ReportAchievement) {
            EXPECT_EQ(c.target, platform::account::kAchievementRubyCavern);
            EXPECT_EQ(c.percent, 100.0);
        }
}

TEST_F(Cavern, LeaveOpensTheMainMenuThoughItNamesItInLowerCase) {
    open();
    goal().onTriggerEnter(ballBody());
    find("/Canvas/LeaveButton")->getComponent<engine::Button>()->click({});
    rig.run(0.5);
    EXPECT_EQ(rig.scene(), "Accueil");
}

} // namespace
