// Many writers at once: every acknowledged write lands, and a write refused inside its
// transaction takes nobody else's with it.

#include "services_fixture.h"

#include <mutex>
#include <set>
#include <thread>

namespace server::test {
namespace {

using Concurrency = ServicesTest;

TEST_P(Concurrency, SimultaneousWritesAllLandAndARefusedOneUndoesOnlyItself) {
    Device ana = client_->signUp("Ana");
    // Ana's account fills up with devices; every later claim is refused inside its transaction.
    for (int i = 1; i < 20; ++i) {
        std::string code = client_->post("/v1/pairing", nlohmann::json::object(), ana.bearer()).body["code"];
        ASSERT_EQ(client_->post("/v1/pairing/claim", {{"code", code}}).status, 201);
    }
    std::vector<std::string> codes;
    for (int i = 0; i < 8; ++i)
        codes.push_back(client_->post("/v1/pairing", nlohmann::json::object(), ana.bearer()).body["code"]);

    std::atomic<int> ok{0}, refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            Client c(host_->url());
            for (int i = 0; i < 25; ++i)
                if (c.post("/v1/achievements/lavaclimb.achievement.coins/increment", {{"steps", 1}},
                           ana.bearer())
                        .status == 200)
                    ++ok;
            if (c.post("/v1/pairing/claim", {{"code", codes[t]}}).status == 409) ++refused;
            Device own = c.signUp();
            for (int v = 0; v < 10; ++v)
                c.put("/v1/slots/savingplayer",
                      {{"baseVersion", v}, {"description", ""}, {"playTimeMs", v}, {"data", "AQ=="}},
                      own.bearer());
            EXPECT_EQ(c.get("/v1/slots/savingplayer", own.bearer()).body["version"], 10);
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(ok, 200);
    EXPECT_EQ(refused, 8);
    EXPECT_EQ(client_->get("/v1/achievements", ana.bearer()).body["achievements"][0]["steps"], 200);
    EXPECT_EQ(client_->get("/v1/me", ana.bearer()).body["devices"], 20);
    // The refused claims left their codes unused: nothing of them was kept.
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM pairing_codes WHERE used = 0"), 8);
    EXPECT_EQ(store_->count("SELECT COUNT(*) FROM accounts"), 9);
}

TEST_P(Concurrency, RacingCommitsToOneNewSlotEachGetAVersionOfTheirOwn) {
    Device d = client_->signUp();
    std::mutex m;
    std::set<std::int64_t> versions;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            Client c(host_->url());
            auto a = c.put("/v1/slots/savingplayer",
                           {{"baseVersion", 0}, {"description", ""}, {"playTimeMs", 100}, {"data", "AQ=="}},
                           d.bearer());
            std::lock_guard lock(m);
            if (a.status == 200) versions.insert(a.body["version"].get<std::int64_t>());
        });
    }
    for (auto& t : threads)
        t.join();
    // Equal play times: each stale commit wins in turn, and none overwrote another's version.
    EXPECT_EQ(versions, (std::set<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(client_->get("/v1/slots/savingplayer", d.bearer()).body["version"], 8);
}

INSTANTIATE_TEST_SUITE_P(Stores, Concurrency, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);

} // namespace
} // namespace server::test
