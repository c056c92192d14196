// Hostile requests: huge bodies, broken JSON, SQL in every string, too many requests, foreign
// origins; each gets a clear JSON error and changes nothing.

#include "core/log.h"
#include "services_fixture.h"

namespace server::test {
namespace {

using Hostile = ServicesTest;

TEST_P(Hostile, BodiesOverTheLimitAreRefusedAsTooLarge) {
    Device d = client_->signUp();
    std::string overOne = R"({"name": ")" + std::string((1 << 20) + 10, 'a') + "\"}";
    auto a = client_->send("POST", "/v1/accounts", overOne);
    EXPECT_EQ(a.status, 413);
    EXPECT_EQ(a.code(), "too_large");
    auto b =
        client_->send("POST", "/v1/achievements/lavaclimb.achievement.coins/increment", overOne, d.bearer());
    EXPECT_EQ(b.status, 413);
    std::string overFour =
        R"({"baseVersion":0,"description":"","playTimeMs":1,"data":")" + std::string(4 << 20, 'A') + "\"}";
    auto c = client_->send("PUT", "/v1/slots/savingplayer", overFour, d.bearer());
    EXPECT_EQ(c.status, 413);
    EXPECT_EQ(c.code(), "too_large");
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM accounts"), 1);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM slots"), 0);
}

TEST_P(Hostile, BrokenJsonIsAnsweredAsBadJsonEverywhere) {
    Device d = client_->signUp();
    for (const char* body : {"{", "nul", "{\"a\":}", "\xc3\x28", "[1,2"}) {
        for (auto [method, path] : {std::pair{"POST", "/v1/accounts"},
                                    {"POST", "/v1/pairing/claim"},
                                    {"PUT", "/v1/slots/savingplayer"},
                                    {"POST", "/v1/leaderboards/lavaclimb.leaderboard.normal/scores"},
                                    {"POST", "/v1/achievements/lavaclimb.achievement.space/progress"}}) {
            auto a = client_->send(method, path, body, d.bearer());
            EXPECT_EQ(a.status, 400) << path << " " << body;
            EXPECT_EQ(a.code(), "bad_json") << path << " " << body;
            EXPECT_FALSE(a.body["error"]["message"].get<std::string>().empty());
        }
    }
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM accounts"), 1);
}

TEST_P(Hostile, SqlInStringFieldsIsKeptAsTextOrRefused) {
    const std::string sql = "x'); DROP TABLE accounts; --";
    Device d = client_->signUp("';DELETE FROM devices;--");
    EXPECT_EQ(client_->get("/v1/me", d.bearer()).body["name"], "';DELETE FROM devices;--");
    auto put = client_->put("/v1/slots/savingplayer",
                            {{"baseVersion", 0}, {"description", sql}, {"playTimeMs", 1}, {"data", "AQ=="}},
                            d.bearer());
    EXPECT_EQ(put.status, 200);
    EXPECT_EQ(client_->get("/v1/slots/savingplayer", d.bearer()).body["description"], sql);
    EXPECT_EQ(client_->post("/v1/pairing/claim", {{"code", sql}}).status, 400);
    EXPECT_EQ(client_->post("/v1/pairing/claim", {{"code", "' OR 1=1"}}).status, 400);
    EXPECT_EQ(client_
                  ->put("/v1/slots/savingplayer",
                        {{"baseVersion", 1}, {"description", "d"}, {"playTimeMs", 1}, {"data", sql}},
                        d.bearer())
                  .status,
              400);
    EXPECT_EQ(client_
                  ->post("/v1/leaderboards/lavaclimb.leaderboard.normal/scores", {{"score", 1}, {"run", sql}},
                         d.bearer())
                  .status,
              400);
    EXPECT_EQ(client_
                  ->post("/v1/leaderboards/lavaclimb.leaderboard.normal/scores", {{"score", 1}}, d.bearer(),
                         {{"Idempotency-Key", sql}})
                  .status,
              400);
    EXPECT_EQ(client_->get("/v1/me", "Bearer " + sql + "." + d.secret).status, 401);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM accounts"), 1);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM devices"), 1);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM scores"), 0);
}

class Limited : public ServicesTest {
    void adjust(HostConfig& config) override {
        config.limits.perAccount = 1;
        config.limits.perAccountBurst = 3;
        config.limits.signupsPerHour = 2;
        config.limits.claimsPerMinute = 2;
        config.allowedOrigins = {"http://127.0.0.1:8080"};
    }
};

TEST_P(Limited, AnAccountOverItsRateWaitsAndIsToldHowLong) {
    Device d = client_->signUp();
    int refused = 0;
    for (int i = 0; i < 6; ++i) {
        auto a = client_->get("/v1/me", d.bearer());
        if (a.status == 429) {
            ++refused;
            EXPECT_EQ(a.code(), "rate_limited");
            EXPECT_GE(std::stoi(a.header("Retry-After")), 1);
        }
    }
    EXPECT_GE(refused, 2);
}

TEST_P(Limited, AnAddressMakesFewAccountsAndFewPairingAttempts) {
    client_->signUp();
    client_->signUp();
    auto third = client_->post("/v1/accounts", nlohmann::json::object());
    EXPECT_EQ(third.status, 429);
    EXPECT_EQ(third.code(), "rate_limited");
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM accounts"), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(client_->post("/v1/pairing/claim", {{"code", "23456789"}}).status, 404);
    EXPECT_EQ(client_->post("/v1/pairing/claim", {{"code", "23456789"}}).status, 429);
}

TEST_P(Limited, OnlyAllowedOriginsMayCallFromABrowser) {
    auto allowed = client_->get("/v1/health", "", {{"Origin", "http://127.0.0.1:8080"}});
    EXPECT_EQ(allowed.header("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
    auto other = client_->get("/v1/health", "", {{"Origin", "https://evil.example"}});
    EXPECT_EQ(other.header("Access-Control-Allow-Origin"), "");
    httplib::Client raw(host_->url());
    httplib::Request req;
    req.method = "OPTIONS";
    req.path = "/v1/slots/savingplayer";
    req.headers = {{"Origin", "http://127.0.0.1:8080"}, {"Access-Control-Request-Method", "PUT"}};
    auto res = raw.send(req);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 204);
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
    EXPECT_NE(res->get_header_value("Access-Control-Allow-Headers").find("Idempotency-Key"),
              std::string::npos);
}

class Logged : public ServicesTest {
    void adjust(HostConfig& config) override { config.accessLog = true; }
};

TEST_P(Logged, TheLogNeverHoldsASecretOrAPairingCode) {
    core::LogCapture log;
    Device d = client_->signUp();
    std::string code = client_->post("/v1/pairing", nlohmann::json::object(), d.bearer()).body["code"];
    auto claim = client_->post("/v1/pairing/claim", {{"code", code}});
    client_->get("/v1/me", "Bearer " + d.accountId + ".forged");
    // The server logs a request once it has answered it: stopped, it has logged them all.
    client_.reset();
    host_.reset();
    EXPECT_TRUE(log.contains("/v1/pairing/claim"));
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.text.find(d.secret), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find(code), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find(claim.body["deviceSecret"].get<std::string>()), std::string::npos) << e.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, Hostile, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);
INSTANTIATE_TEST_SUITE_P(Stores, Limited, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);
INSTANTIATE_TEST_SUITE_P(Stores, Logged, ::testing::Values(Store::Sqlite), storeName);

} // namespace
} // namespace server::test
