#include "climb/lava.h"
#include "platform/account_ids.h"
#include "state/savesystem.h"
#include "support.h"

using namespace climbtest;
using Call = platform::ScriptedGameServices::Call;

namespace {
class Keeper : public ClimbTest {};
} // namespace

TEST_F(Keeper, ASaveRaisesTheNormalRecordOnlyAboveItRoundingHalvesToEven) {
    const std::vector<std::pair<float, int>> table = {
        {150.5f, 150}, {151.5f, 152}, {99.9f, 100}, {100.0f, 100}};
    for (auto [height, expected] : table) {
        lc::Dataplayer d;
        d.record = 100;
        store(d);
        auto& k = keeper();
        begin();
        k.metering = height;
        k.Save();
        EXPECT_EQ(stored().record, expected) << "at height " << height;
    }
}

TEST_F(Keeper, OutsideARecordSceneCoinsAddButRecordsStay) {
    lc::Dataplayer d;
    d.record = 10;
    d.coins = 40;
    store(d);
    auto& k = keeper(false);
    begin();
    k.metering = 500;
    k.c = 25;
    k.Save();
    EXPECT_EQ(stored().record, 10);
    EXPECT_EQ(stored().coins, 65);
}

TEST_F(Keeper, SurvivalRaisesOnlyTheSurvivalRecord) {
    lc::Dataplayer d;
    d.record = 30;
    d.recordsurvival = 20;
    store(d);
    auto& k = keeper(true, true);
    begin();
    k.metering = 80.3f;
    k.Save();
    EXPECT_EQ(stored().recordsurvival, 80);
    EXPECT_EQ(stored().record, 30);
}

TEST_F(Keeper, APaymentSavesTheBalanceLessThePrice) {
    lc::Dataplayer d;
    d.coins = 140;
    store(d);
    auto& k = keeper();
    begin();
    k.c = -100;
    k.Save();
    k.c = 0;
    EXPECT_EQ(stored().coins, 40);
}

TEST_F(Keeper, AShortRubyArrayLoadsAsSixEmptySlotsAndSkinsSurviveASave) {
    lc::Dataplayer d;
    d.rubis = lc::Rubyslots{std::string("red"), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    d.flipmile = true;
    d.skinball = "tennis";
    store(d);
    auto& k = keeper();
    begin();
    for (auto& slot : k.rubis)
        EXPECT_FALSE(slot.has_value());
    EXPECT_TRUE(k.flipmile);
    k.Save();
    EXPECT_TRUE(stored().flipmile);
    EXPECT_EQ(stored().skinball, std::optional<std::string>("tennis"));
    EXPECT_TRUE(stored().tutocomplete);
}

TEST_F(Keeper, ASaveStopsTheLava) {
    auto& k = keeper();
    engine::Entity& e = scene().createEntity("Lava");
    auto& lava = e.addComponent<climb::Lava>();
    k.lava = lava;
    begin();
    k.Save();
    EXPECT_FALSE(lava.volcan);
}

TEST_F(Keeper, SignedOutNothingIsPosted) {
    auto& k = keeper();
    begin();
    k.c = 500;
    k.Score();
    EXPECT_TRUE(games_->calls.empty());
}

TEST_F(Keeper, TheCoinAchievementAdvancesByAHundredOnlyAboveAHundredCoins) {
    games_->signedInState = true;
    const std::vector<std::pair<int, int>> table = {{100, 0}, {101, 1}, {250, 1}};
    for (auto [coins, increments] : table) {
        games_->calls.clear();
        auto& k = keeper(true, true);
        begin();
        k.c = coins;
        k.Score();
        EXPECT_EQ(games_->count(Call::IncrementAchievement), increments) << coins << " coins";
        for (auto& call : games_->calls)
            if (call.call == Call::IncrementAchievement) {
                EXPECT_EQ(call.amount, 100);
            }
        EXPECT_EQ(games_->count(Call::PostScore), 2); // normal and survival records
    }
}

TEST_F(Keeper, TheSummaryNamesHeightCoinsAliveAndStages) {
    auto& k = keeper();
    begin();
    k.metering = 150.5f;
    k.c = 3;
    k.countStageEntry();
    engine::SummaryFields f;
    k.summary(f);
    const engine::SummaryFields expected = {
        {"height", "150"}, {"coins", "3"}, {"alive", "1"}, {"stages", "1"}};
    EXPECT_EQ(f, expected);
}

TEST_F(Keeper, ASaveWhileSignedInSendsThePlayerFileToTheCloudSlotAfterTheCallReturns) {
    games_->signedInState = true;
    auto& k = keeper();
    begin();
    k.c = 7;
    k.Save();
    EXPECT_EQ(games_->count(Call::Open), 1);
    EXPECT_EQ(games_->count(Call::Commit), 0) << "the slot answers later, never inside the save";
    for (std::uint64_t f = 1; f <= 4; ++f)
        services_.pump(f);
    ASSERT_EQ(games_->count(Call::Commit), 1);
    for (auto& call : games_->calls)
        if (call.call == Call::Commit) {
            EXPECT_EQ(call.data, lc::Savesystem::Getchain());
            ASSERT_TRUE(call.description.has_value());
            EXPECT_EQ(call.description->rfind("Saved game at ", 0), 0u);
        }
}

TEST_F(Keeper, ASaveWhileSignedOutLeavesTheCloudAlone) {
    auto& k = keeper();
    begin();
    k.Save();
    for (std::uint64_t f = 1; f <= 4; ++f)
        services_.pump(f);
    EXPECT_EQ(games_->count(Call::Open), 0);
}
