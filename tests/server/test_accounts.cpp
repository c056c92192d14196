// Accounts, device secrets and pairing, against a real server on each store.

#include "server/secrets.h"
#include "services_fixture.h"

namespace server::test {
namespace {

using Accounts = ServicesTest;

TEST_P(Accounts, SignUpGivesASecretThatSignsInAndOnlyItsHashIsKept) {
    Device d = client_->signUp("Ana");
    EXPECT_TRUE(secrets::isAccountId(d.accountId));
    EXPECT_TRUE(secrets::isDeviceSecret(d.secret));
    auto me = client_->get("/v1/me", d.bearer());
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.body["accountId"], d.accountId);
    EXPECT_EQ(me.body["name"], "Ana");
    EXPECT_EQ(me.body["devices"], 1);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM devices WHERE secret_hash = '" +
                            secrets::sha256Hex(d.secret) + "'"),
              1);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM devices WHERE secret_hash = '" + d.secret + "'"), 0);
}

TEST_P(Accounts, AnAccountWithoutANameGetsOne) {
    Device d = client_->signUp();
    EXPECT_EQ(d.name, "Climber " + d.accountId.substr(0, 4));
}

TEST_P(Accounts, NamesMustBeShortAndPrintable) {
    struct Case {
        std::string body, code;
    };
    for (const Case& c :
         {Case{R"({"name": ""})", "bad_request"},
          Case{R"({"name": ")" + std::string(25, 'a') + "\"}", "bad_request"},
          Case{R"({"name": "tab\there"})", "bad_request"}, Case{R"({"name": 7})", "bad_request"},
          Case{"{\"name\": \"\xff\xfe\"}", "bad_json"}}) {
        auto a = client_->send("POST", "/v1/accounts", c.body);
        EXPECT_EQ(a.status, 400) << c.body;
        EXPECT_EQ(a.code(), c.code) << c.body;
    }
    EXPECT_EQ(client_->post("/v1/accounts", {{"name", std::string(24, 'a')}}).status, 201);
    EXPECT_EQ(client_->post("/v1/accounts", {{"name", "Émile 火山"}}).status, 201);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM accounts"), 2);
}

TEST_P(Accounts, APairingCodeJoinsASecondDeviceToTheAccountOnce) {
    Device first = client_->signUp("Ana");
    auto pairing = client_->post("/v1/pairing", nlohmann::json::object(), first.bearer());
    ASSERT_EQ(pairing.status, 201);
    std::string code = pairing.body["code"];
    EXPECT_EQ(code.size(), 8u);
    EXPECT_EQ(pairing.body["expiresInSeconds"], 300);
    // Typed in small letters on the other device.
    std::string typed;
    for (char c : code)
        typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto claim = client_->post("/v1/pairing/claim", {{"code", typed}});
    ASSERT_EQ(claim.status, 201) << claim.body.dump();
    EXPECT_EQ(claim.body["accountId"], first.accountId);
    EXPECT_EQ(claim.body["name"], "Ana");
    EXPECT_NE(claim.body["deviceSecret"], first.secret);
    Device second{claim.body["accountId"], claim.body["deviceSecret"], claim.body["name"]};
    EXPECT_EQ(client_->get("/v1/me", second.bearer()).body["devices"], 2);
    EXPECT_EQ(client_->get("/v1/me", first.bearer()).status, 200);

    auto again = client_->post("/v1/pairing/claim", {{"code", code}});
    EXPECT_EQ(again.status, 404);
    EXPECT_EQ(again.code(), "not_found");
    EXPECT_EQ(client_->get("/v1/me", first.bearer()).body["devices"], 2);
}

TEST_P(Accounts, APairingCodeRunsOutAfterFiveMinutes) {
    Device first = client_->signUp();
    std::string code = client_->post("/v1/pairing", nlohmann::json::object(), first.bearer()).body["code"];
    nowMs_ += 301'000;
    EXPECT_EQ(client_->post("/v1/pairing/claim", {{"code", code}}).status, 404);
    EXPECT_EQ(client_->post("/v1/pairing/claim", {{"code", "23456789"}}).status, 404);
    EXPECT_EQ(client_->post("/v1/pairing/claim", {{"code", "ABC"}}).status, 400);
    EXPECT_EQ(client_->post("/v1/pairing/claim", {{"code", 12345678}}).status, 400);
}

TEST_P(Accounts, EveryRequestButSignUpNeedsAValidSecret) {
    Device ana = client_->signUp("Ana");
    Device bob = client_->signUp("Bob");
    std::string forged = secrets::newDeviceSecret();
    for (const std::string& bearer :
         {std::string(""), "Basic " + ana.secret, "Bearer " + ana.accountId,
          "Bearer " + ana.accountId + "." + forged, "Bearer " + bob.accountId + "." + ana.secret,
          "Bearer " + ana.accountId + "." + ana.secret + "x", "Bearer ." + ana.secret,
          "Bearer " + ana.accountId + "." + secrets::sha256Hex(ana.secret)}) {
        for (const char* path : {"/v1/me", "/v1/slots/savingplayer", "/v1/achievements",
                                 "/v1/leaderboards/lavaclimb.leaderboard.normal/top"}) {
            auto a = client_->get(path, bearer);
            EXPECT_EQ(a.status, 401) << path << " with " << bearer;
            EXPECT_EQ(a.code(), "unauthorized");
        }
        EXPECT_EQ(client_->post("/v1/pairing", nlohmann::json::object(), bearer).status, 401);
    }
    auto health = client_->get("/v1/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body["ok"], true);
}

INSTANTIATE_TEST_SUITE_P(Stores, Accounts, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);

} // namespace
} // namespace server::test
