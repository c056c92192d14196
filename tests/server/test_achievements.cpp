// Achievements: incremental steps up to their total, percent progress that never goes back.

#include "services_fixture.h"

namespace server::test {
namespace {

using Achievements = ServicesTest;
const std::string kCoins = "/v1/achievements/lavaclimb.achievement.coins";
const std::string kCavern = "/v1/achievements/lavaclimb.achievement.rubycavern";

TEST_P(Achievements, StepsAddUpAndUnlockAtTheTotal) {
    Device d = client_->signUp();
    auto a = client_->post(kCoins + "/increment", {{"steps", 100}}, d.bearer());
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body["steps"], 100);
    EXPECT_EQ(a.body["totalSteps"], 10000);
    EXPECT_EQ(a.body["unlocked"], false);
    for (int i = 0; i < 2; ++i)
        client_->post(kCoins + "/increment", {{"steps", 5000}}, d.bearer());
    auto list = client_->get("/v1/achievements", d.bearer());
    ASSERT_EQ(list.status, 200);
    ASSERT_EQ(list.body["achievements"].size(), 3u);
    const auto& coins = list.body["achievements"][0];
    EXPECT_EQ(coins["id"], "lavaclimb.achievement.coins");
    EXPECT_EQ(coins["steps"], 10000); // capped at the total
    EXPECT_EQ(coins["percent"], 100);
    EXPECT_EQ(coins["unlocked"], true);
    EXPECT_EQ(list.body["achievements"][1]["unlocked"], false);
}

TEST_P(Achievements, ProgressUnlocksAtAHundredPercentAndNeverGoesBack) {
    Device d = client_->signUp();
    EXPECT_EQ(client_->post(kCavern + "/progress", {{"percent", 40}}, d.bearer()).body["unlocked"], false);
    auto done = client_->post(kCavern + "/progress", {{"percent", 100.0}}, d.bearer());
    EXPECT_EQ(done.body["unlocked"], true);
    auto later = client_->post(kCavern + "/progress", {{"percent", 10}}, d.bearer());
    EXPECT_EQ(later.body["percent"], 100);
    EXPECT_EQ(later.body["unlocked"], true);
    // Progress on an incremental one sets its steps.
    auto coins = client_->post(kCoins + "/progress", {{"percent", 50}}, d.bearer());
    EXPECT_EQ(coins.body["percent"], 50);
    EXPECT_EQ(client_->get("/v1/achievements", d.bearer()).body["achievements"][0]["steps"], 5000);
}

TEST_P(Achievements, OneAccountsProgressIsItsOwn) {
    Device ana = client_->signUp(), bob = client_->signUp();
    client_->post(kCavern + "/progress", {{"percent", 100}}, ana.bearer());
    EXPECT_EQ(client_->get("/v1/achievements", bob.bearer()).body["achievements"][2]["unlocked"], false);
}

TEST_P(Achievements, WrongCallsAreRefusedAndCountNothing) {
    Device d = client_->signUp();
    EXPECT_EQ(client_->post(kCavern + "/increment", {{"steps", 1}}, d.bearer()).status, 400);
    EXPECT_EQ(client_->post("/v1/achievements/nope/increment", {{"steps", 1}}, d.bearer()).status, 404);
    for (const nlohmann::json& body : {nlohmann::json{{"steps", 0}}, nlohmann::json{{"steps", 10001}},
                                       nlohmann::json{{"steps", "1"}}, nlohmann::json{{"step", 1}}})
        EXPECT_EQ(client_->post(kCoins + "/increment", body, d.bearer()).status, 400) << body.dump();
    for (const nlohmann::json& body : {nlohmann::json{{"percent", -1}}, nlohmann::json{{"percent", 100.5}}})
        EXPECT_EQ(client_->post(kCavern + "/progress", body, d.bearer()).status, 400) << body.dump();
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM achievements"), 0);
}

TEST_P(Achievements, AStepRetriedWithItsKeyCountsOnce) {
    Device d = client_->signUp();
    httplib::Headers key{{"Idempotency-Key", "coins-7"}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(client_->post(kCoins + "/increment", {{"steps", 100}}, d.bearer(), key).body["steps"], 100);
    EXPECT_EQ(
        client_->post(kCoins + "/increment", {{"steps", 100}}, d.bearer(), {{"Idempotency-Key", "coins-8"}})
            .body["steps"],
        200);
}

INSTANTIATE_TEST_SUITE_P(Stores, Achievements, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);

} // namespace
} // namespace server::test
