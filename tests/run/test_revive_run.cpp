// The revive offer and the survival scene on the game's own content: a death in Volcano offers a
// revive and posts the record and the coin achievement; paying or watching puts the ball in a
// turning thruster at the top of the stage last entered; a survival death shows the score panel and
// raises only the survival record.

#include "climb/hud.h"
#include "climb/lava.h"
#include "climb/resurrect.h"
#include "climb/screens.h"
#include "gadgets/propulseur.h"
#include "loading/id.h"
#include "platform/account_ids.h"
#include "platform/scripted_game_services.h"
#include "platform/scripted_rewarded_video.h"
#include "run_fixture.h"
#include "state/savesystem.h"

namespace runtest {
namespace {

using Call = platform::ScriptedGameServices::Call;

class ReviveRun : public RunTest {
protected:
    // A signed-in account whose postings the test reads.
    platform::ScriptedGameServices& signIn() {
        auto& services = game_->services();
        auto games = std::make_unique<platform::ScriptedGameServices>(services.answers);
        games->signedInState = true;
        auto& ref = *games;
        services.games = std::move(games);
        return ref;
    }
    void storeCoins(int coins, int record = 0, int survival = 0) {
        lc::Dataplayer d;
        d.coins = coins;
        d.record = record;
        d.recordsurvival = survival;
        lc::Savesystem::SaveDataplayer(d);
    }
    lc::Dataplayer stored() { return lc::Savesystem::LoadDataplayer().value_or(lc::Dataplayer{}); }
    climb::resurrect* offer() { return scene().findComponent<climb::resurrect>(); }
    bool offerShown() { return offer() && offer()->entity().activeInHierarchy(); }
    // The ball dies where it is; the offer has a frame to show.
    void die() {
        theBall().Death();
        run(2);
    }
    core::Vec3 topOfStageLastEntered() {
        auto& goals = manager().goals;
        return goals[goals.size() - 3]->transform().position();
    }
    int posted(const platform::ScriptedGameServices& games, std::string_view board) {
        int n = 0;
        for (auto& c : games.calls)
            if (c.call == Call::PostScore && c.target == board) ++n;
        return n;
    }
};

TEST_F(ReviveRun, ADeathOffersARevivePostingTheRecordAndTheCoinAchievement) {
    storeCoins(0, 5);
    open();
    auto& games = signIn();
    run(30);
    theBall().coinplus(120);
    die();
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(scene().findComponent<climb::gameover>(), nullptr);
    EXPECT_EQ(posted(games, platform::account::kLeaderboardNormal), 1);
    EXPECT_EQ(posted(games, platform::account::kLeaderboardSurvival), 0);
    ASSERT_EQ(games.count(Call::IncrementAchievement), 1);
    EXPECT_EQ(stored().coins, 120);
}

TEST_F(ReviveRun, PayingAndWatchingRespawnInATurningThrusterWithTheLavaBelow) {
    storeCoins(150);
    open();
    run(60);
    engine::Ref<engine::Entity> firstThruster;
    for (const char* way : {"paid", "watched"}) {
        die();
        ASSERT_TRUE(offerShown()) << way;
        const core::Vec3 p = topOfStageLastEntered();
        if (std::string(way) == "paid") {
            offer()->Pay();
            EXPECT_EQ(stored().coins, 50);
        } else {
            offer()->LoadRewardedAd("Rewarded_Android"); // the headless video plays to the end
            for (int i = 0; i < 10 && offerShown(); ++i)
                run(1);
        }
        ASSERT_FALSE(offerShown()) << way;
        EXPECT_TRUE(theBall().alive) << way;
        EXPECT_NEAR(ballEntity().transform().position().y, p.y, 0.5f) << way;
        const float lavaY = scene().find("/Lava")->transform().position().y;
        EXPECT_NEAR(lavaY, p.y - 25.0f, 0.5f) << way;
        run(5);
        auto* holder = ballEntity().parent();
        ASSERT_NE(holder, nullptr) << way << ": the thruster takes the ball up";
        auto* thruster = holder->getComponent<gadgets::propulseur>();
        ASSERT_NE(thruster, nullptr) << way;
        EXPECT_TRUE(thruster->rot) << way;
        EXPECT_EQ(offer()->propy.get(), holder) << way;
        EXPECT_FALSE(firstThruster && firstThruster.get() != holder) << way << ": the first thruster is gone";
        firstThruster = holder;
    }
    EXPECT_EQ(offer()->payment, 200) << "the video left the price";
    EXPECT_EQ(stored().coins, 50);
}

TEST_F(ReviveRun, WithoutStonesOrAVideoTheOfferSaysSoAndStaysOpen) {
    storeCoins(0);
    auto& services = game_->services();
    auto video = std::make_unique<platform::ScriptedRewardedVideo>(services.answers);
    video->initializedState = true;
    video->loading.fallback.succeeds = false; // no fill, as with --ads-fail
    video->loading.fallback.error = platform::AdError::NoFill;
    services.video = std::move(video);
    open();
    run(30);
    die();
    auto text = [&] { return offer()->notenough->getComponent<engine::Text>(); };
    offer()->Pay();
    EXPECT_EQ(text()->text, climb::resurrect::kNotEnough);
    offer()->LoadRewardedAd("Rewarded_Android");
    run(5);
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(text()->text, climb::resurrect::kAdFailed);
    EXPECT_FALSE(theBall().alive);
}

TEST_F(ReviveRun, ASurvivalRunRaisesOnlyTheSurvivalRecordAndShowsTheScorePanel) {
    storeCoins(0, 40, 0);
    open("Survival");
    auto& games = signIn();
    EXPECT_TRUE(keeper().survivalmode);
    EXPECT_TRUE(scene().find("/Lava")->getComponent<climb::Lava>()->survival);
    EXPECT_EQ(offer(), nullptr) << "survival has no revives";
    for (int i = 0; i < 1200 && theBall().alive; ++i)
        run(1); // nobody plays: the lava takes the ball
    ASSERT_FALSE(theBall().alive);
    run(2);
    const int height = static_cast<int>(std::lround(keeper().metering));
    ASSERT_GT(height, 0);
    EXPECT_EQ(stored().record, 40) << "the normal record is left alone";
    EXPECT_EQ(stored().recordsurvival, height);
    auto* panel = scene().findComponent<climb::scoresdisplay>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->current->text, std::to_string(height));
    EXPECT_EQ(panel->best->text, std::to_string(height));
    EXPECT_FALSE(panel->Newrecord->activeSelf()) << "a first survival run has no record to beat";
    EXPECT_NE(scene().findComponent<climb::gameover>(), nullptr);
    EXPECT_EQ(posted(games, platform::account::kLeaderboardSurvival), 1);
    EXPECT_EQ(scene().find("/LevelID")->getComponent<lc::id>()->levelname, "Survival");
}

} // namespace
} // namespace runtest
