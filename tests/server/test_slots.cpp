// Saved-game slots: versions, the longer-play-time rule, one account's slot kept from another's,
// commits kept whole across a restart, repeats answered once.

#include "services_fixture.h"

namespace server::test {
namespace {

using Slots = ServicesTest;

nlohmann::json commit(std::int64_t base, std::int64_t playTime, const std::string& data,
                      const std::string& description = "Saved game at 01/01/2027 13:00:00") {
    return {{"baseVersion", base}, {"description", description}, {"playTimeMs", playTime}, {"data", data}};
}

TEST_P(Slots, ANeverWrittenSlotOpensAtVersionZeroWithoutData) {
    Device d = client_->signUp();
    auto a = client_->get("/v1/slots/savingplayer", d.bearer());
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body["version"], 0);
    EXPECT_TRUE(a.body["data"].is_null());
    EXPECT_EQ(a.body["name"], "savingplayer");
}

TEST_P(Slots, ASaveMadeOnOneDeviceOpensOnTheOther) {
    Device first = client_->signUp();
    std::string code = client_->post("/v1/pairing", nlohmann::json::object(), first.bearer()).body["code"];
    auto claim = client_->post("/v1/pairing/claim", {{"code", code}});
    Device second{claim.body["accountId"], claim.body["deviceSecret"], ""};

    auto put = client_->put("/v1/slots/savingplayer", commit(0, 5000, "AAECAwQ="), first.bearer());
    ASSERT_EQ(put.status, 200) << put.body.dump();
    EXPECT_EQ(put.body["version"], 1);
    EXPECT_EQ(put.body["modifiedUnixMs"], nowMs_.load());
    auto read = client_->get("/v1/slots/savingplayer", second.bearer());
    EXPECT_EQ(read.body, put.body);
    EXPECT_EQ(read.body["description"], "Saved game at 01/01/2027 13:00:00");
    EXPECT_EQ(read.body["playTimeMs"], 5000);
}

TEST_P(Slots, AStaleCommitLosesOnlyToALongerPlayTime) {
    Device d = client_->signUp();
    ASSERT_EQ(client_->put("/v1/slots/savingplayer", commit(0, 1000, "AQ=="), d.bearer()).status, 200);
    ASSERT_EQ(client_->put("/v1/slots/savingplayer", commit(1, 4000, "Ag=="), d.bearer()).status, 200);

    // Made from version 1 while version 2 holds more play: refused, and the stored one is shown.
    auto shorter = client_->put("/v1/slots/savingplayer", commit(1, 3000, "Aw=="), d.bearer());
    EXPECT_EQ(shorter.status, 409);
    EXPECT_EQ(shorter.code(), "conflict");
    EXPECT_EQ(shorter.body["current"]["version"], 2);
    EXPECT_EQ(shorter.body["current"]["data"], "Ag==");
    EXPECT_EQ(client_->get("/v1/slots/savingplayer", d.bearer()).body["data"], "Ag==");

    // Made from version 1 with more play than version 2: it wins.
    auto longer = client_->put("/v1/slots/savingplayer", commit(1, 9000, "BA=="), d.bearer());
    EXPECT_EQ(longer.status, 200);
    EXPECT_EQ(longer.body["version"], 3);
    // From the current version, any play time goes.
    EXPECT_EQ(client_->put("/v1/slots/savingplayer", commit(3, 10, "BQ=="), d.bearer()).status, 200);
}

TEST_P(Slots, OneAccountNeverReachesAnothersSlot) {
    Device ana = client_->signUp("Ana");
    Device bob = client_->signUp("Bob");
    ASSERT_EQ(client_->put("/v1/slots/savingplayer", commit(0, 1000, "QW5h"), ana.bearer()).status, 200);
    EXPECT_EQ(client_->get("/v1/slots/savingplayer", bob.bearer()).body["version"], 0);
    ASSERT_EQ(client_->put("/v1/slots/savingplayer", commit(0, 99999, "Qm9i"), bob.bearer()).status, 200);
    EXPECT_EQ(client_->get("/v1/slots/savingplayer", ana.bearer()).body["data"], "QW5h");
    // Ana's account id with Bob's secret is no way in.
    EXPECT_EQ(client_->get("/v1/slots/savingplayer", "Bearer " + ana.accountId + "." + bob.secret).status,
              401);
}

TEST_P(Slots, ACommittedSlotIsThereWholeAfterARestart) {
    Device d = client_->signUp();
    std::string big(3 << 20, 'A'); // 3 MiB of base64, under the commit limit
    ASSERT_EQ(client_->put("/v1/slots/big", commit(0, 1, big), d.bearer()).status, 200);
    restart();
    auto read = client_->get("/v1/slots/big", d.bearer());
    EXPECT_EQ(read.body["version"], 1);
    EXPECT_EQ(read.body["data"].get<std::string>().size(), big.size());
}

TEST_P(Slots, ARepeatedCommitWithItsKeyIsAnsweredOnceAndWritesOnce) {
    Device d = client_->signUp();
    httplib::Headers key{{"Idempotency-Key", "save-1"}};
    auto first = client_->put("/v1/slots/savingplayer", commit(0, 10, "AQ=="), d.bearer(), key);
    auto repeat = client_->put("/v1/slots/savingplayer", commit(0, 10, "AQ=="), d.bearer(), key);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(repeat.body, first.body);
    EXPECT_EQ(client_->get("/v1/slots/savingplayer", d.bearer()).body["version"], 1);
    // After a day the key is forgotten.
    nowMs_ += 25LL * 3600 * 1000;
    EXPECT_EQ(client_->put("/v1/slots/savingplayer", commit(1, 20, "AQ=="), d.bearer(), key).body["version"],
              2);
}

TEST_P(Slots, AMalformedCommitIsRefusedAndChangesNothing) {
    Device d = client_->signUp();
    ASSERT_EQ(client_->put("/v1/slots/savingplayer", commit(0, 10, "AQ=="), d.bearer()).status, 200);
    auto good = commit(1, 20, "Ag==");
    std::vector<nlohmann::json> bad(7, good);
    bad[0]["data"] = "not base64!";
    bad[1]["playTimeMs"] = -1;
    bad[2].erase("baseVersion");
    bad[3]["description"] = "line\nbreak";
    bad[4]["data"] = 12;
    bad[5]["baseVersion"] = 1.5;
    bad[6] = nlohmann::json::array();
    for (const auto& body : bad) {
        auto a = client_->put("/v1/slots/savingplayer", body, d.bearer());
        EXPECT_EQ(a.status, 400) << body.dump();
        EXPECT_EQ(a.code(), "bad_request") << body.dump();
    }
    // A slash decoded from the path leaves the slot routes altogether.
    for (auto [name, status] :
         {std::pair{"with%20space", 400}, {"a%2Fb", 404}, {"%27%3B%20DROP", 400}, {"x.y-z_0", 200}})
        EXPECT_EQ(client_->get(std::string("/v1/slots/") + name, d.bearer()).status, status) << name;
    EXPECT_EQ(client_->put("/v1/slots/" + std::string(65, 'a'), good, d.bearer()).status, 400);
    auto now = client_->get("/v1/slots/savingplayer", d.bearer());
    EXPECT_EQ(now.body["version"], 1);
    EXPECT_EQ(now.body["data"], "AQ==");
}

INSTANTIATE_TEST_SUITE_P(Stores, Slots, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);

} // namespace
} // namespace server::test
