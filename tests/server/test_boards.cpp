// The leaderboards: bests, the top of a board with ties, a player's rank and neighbours.

#include "services_fixture.h"

#include <cstdio>

namespace server::test {
namespace {

// The standings, with scores taken as posted (their runs are the verified-runs tests' part).
class Boards : public ServicesTest {
protected:
    void adjust(HostConfig& config) override { config.verifyRuns = false; }
};

std::string playerName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%d", i);
    return name;
}
const std::string kNormal = "/v1/leaderboards/lavaclimb.leaderboard.normal";
const std::string kSurvival = "/v1/leaderboards/lavaclimb.leaderboard.survival";

TEST_P(Boards, OnlyABetterScoreReplacesAPlayersBest) {
    Device d = client_->signUp();
    EXPECT_EQ(client_->post(kNormal + "/scores", {{"score", 150}}, d.bearer()).body["best"], 150);
    auto lower = client_->post(kNormal + "/scores", {{"score", 90}, {"run", "AAEC"}}, d.bearer());
    EXPECT_EQ(lower.status, 200);
    EXPECT_EQ(lower.body["accepted"], true);
    EXPECT_EQ(lower.body["best"], 150);
    EXPECT_EQ(client_->post(kNormal + "/scores", {{"score", 151}}, d.bearer()).body["best"], 151);
    // The two boards are apart.
    EXPECT_EQ(client_->get(kSurvival + "/me", d.bearer()).body["rank"], nullptr);
    EXPECT_EQ(client_->get(kNormal + "/me", d.bearer()).body["score"], 151);
}

TEST_P(Boards, TheTopListsTheBestFirstAndTiesByWhoGotThereFirst) {
    std::vector<Device> players;
    for (int i = 0; i < 12; ++i)
        players.push_back(client_->signUp(playerName(i)));
    // P0..P11 score 10, 20, ... except P5 and P3, who tie at 200 (P5 first).
    for (int i = 0; i < 12; ++i) {
        int score = i == 5 || i == 3 ? 200 : 10 * (i + 1);
        if (i == 3) continue;
        ASSERT_EQ(client_->post(kNormal + "/scores", {{"score", score}}, players[i].bearer()).status, 200);
        nowMs_ += 1000;
    }
    client_->post(kNormal + "/scores", {{"score", 200}}, players[3].bearer());
    auto top = client_->get(kNormal + "/top", players[0].bearer());
    ASSERT_EQ(top.status, 200);
    EXPECT_EQ(top.body["total"], 12);
    ASSERT_EQ(top.body["entries"].size(), 10u);
    std::vector<std::string> names;
    for (const auto& e : top.body["entries"])
        names.push_back(e["name"]);
    EXPECT_EQ(names,
              (std::vector<std::string>{"P5", "P3", "P11", "P10", "P9", "P8", "P7", "P6", "P4", "P2"}));
    EXPECT_EQ(top.body["entries"][0]["rank"], 1);
    EXPECT_EQ(top.body["entries"][0]["accountId"], players[5].accountId);
    EXPECT_EQ(top.body["entries"][9]["rank"], 10);
    EXPECT_EQ(client_->get(kNormal + "/top?limit=3", players[0].bearer()).body["entries"].size(), 3u);
    for (const char* limit : {"0", "101", "x", "5x"})
        EXPECT_EQ(client_->get(kNormal + "/top?limit=" + limit, players[0].bearer()).status, 400) << limit;
}

TEST_P(Boards, APlayerSeesTheirRankAndTheEntriesAroundIt) {
    std::vector<Device> players;
    for (int i = 0; i < 9; ++i) {
        players.push_back(client_->signUp(playerName(i)));
        client_->post(kNormal + "/scores", {{"score", 100 * (i + 1)}}, players.back().bearer());
    }
    auto me = client_->get(kNormal + "/me", players[4].bearer()); // 500: fifth of nine
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.body["rank"], 5);
    EXPECT_EQ(me.body["score"], 500);
    ASSERT_EQ(me.body["entries"].size(), 5u);
    EXPECT_EQ(me.body["entries"][0]["rank"], 3);
    EXPECT_EQ(me.body["entries"][2]["accountId"], players[4].accountId);
    EXPECT_EQ(me.body["entries"][4]["score"], 300);
    // At the top, the window is cut where the board begins.
    auto best = client_->get(kNormal + "/me?around=3", players[8].bearer());
    EXPECT_EQ(best.body["rank"], 1);
    EXPECT_EQ(best.body["entries"].size(), 4u);
    Device newcomer = client_->signUp();
    auto none = client_->get(kNormal + "/me", newcomer.bearer());
    EXPECT_EQ(none.body["rank"], nullptr);
    EXPECT_TRUE(none.body["entries"].empty());
    EXPECT_EQ(client_->get(kNormal + "/me?around=11", newcomer.bearer()).status, 400);
}

TEST_P(Boards, StandingsAreRebuiltAfterARestart) {
    Device a = client_->signUp("A"), b = client_->signUp("B");
    client_->post(kSurvival + "/scores", {{"score", 5}}, a.bearer());
    client_->post(kSurvival + "/scores", {{"score", 7}}, b.bearer());
    restart();
    auto top = client_->get(kSurvival + "/top", a.bearer());
    EXPECT_EQ(top.body["total"], 2);
    EXPECT_EQ(top.body["entries"][0]["name"], "B");
    EXPECT_EQ(client_->get(kSurvival + "/me", a.bearer()).body["rank"], 2);
}

TEST_P(Boards, BadScoresAndUnknownBoardsAreRefused) {
    Device d = client_->signUp();
    for (const nlohmann::json& body :
         {nlohmann::json{{"score", -1}}, nlohmann::json{{"score", "12"}}, nlohmann::json{{"score", 1.5}},
          nlohmann::json{{"score", 18446744073709551615ull}}, nlohmann::json{{"score", 1}, {"run", "@@"}},
          nlohmann::json::object()})
        EXPECT_EQ(client_->post(kNormal + "/scores", body, d.bearer()).status, 400) << body.dump();
    auto unknown =
        client_->post("/v1/leaderboards/lavaclimb.leaderboard.other/scores", {{"score", 1}}, d.bearer());
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.code(), "not_found");
    EXPECT_EQ(client_->get("/v1/leaderboards/x'%20OR%201=1--/top", d.bearer()).status, 404);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM scores"), 0);
}

TEST_P(Boards, ARepeatedPostWithItsKeyCountsOnce) {
    Device d = client_->signUp();
    httplib::Headers key{{"Idempotency-Key", "run-42"}};
    EXPECT_EQ(client_->post(kNormal + "/scores", {{"score", 10}}, d.bearer(), key).body["best"], 10);
    EXPECT_EQ(client_->post(kNormal + "/scores", {{"score", 10}}, d.bearer(), key).body["best"], 10);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM idempotency"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, Boards, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);

} // namespace
} // namespace server::test
