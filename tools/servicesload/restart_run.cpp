#include "bench_client.h"
#include "runs.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace servicesload {

RestartReport runDatabaseRestarts(const std::string& url, int clients, int seconds,
                                  const std::string& restartCommand, int restarts) {
    RestartReport report;
    std::mutex mutex;
    std::atomic<bool> stop{false};
    struct Acked {
        std::string accountId, secret;
        std::int64_t best = 0, slotVersion = 0;
    };
    std::vector<Acked> acked(clients);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            BenchClient client(url);
            while (!client.signUp())
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            acked[c].accountId = client.accountId();
            acked[c].secret = client.secret();
            std::int64_t n = 0, writes = 0, retries = 0, unavailable = 0, ok = 0;
            while (!stop) {
                ++n;
                bool slot = n % 2 == 0;
                std::string key = writeKey("w", c, n);
                nlohmann::json body =
                    slot ? nlohmann::json{{"baseVersion", acked[c].slotVersion},
                                          {"description", "v"},
                                          {"playTimeMs", n},
                                          {"data", base64(commitBytes(c, acked[c].slotVersion + 1))}}
                         : nlohmann::json{{"score", n}};
                ++writes;
                // The same write with the same key until it is acknowledged, as the game's queue does.
                for (int attempt = 0;; ++attempt) {
                    auto a =
                        slot ? client.put("/v1/slots/restart", body, key)
                             : client.post("/v1/leaderboards/lavaclimb.leaderboard.normal/scores", body, key);
                    if (a.status == 200) {
                        ++ok;
                        if (slot)
                            acked[c].slotVersion = a.body["version"];
                        else
                            acked[c].best = a.body["best"];
                        break;
                    }
                    if (a.status == 503) ++unavailable;
                    if (a.status != 0 && a.status != 503) {
                        std::lock_guard lock(mutex);
                        if (report.firstProblem.empty())
                            report.firstProblem =
                                "a write was answered " + std::to_string(a.status) + ": " + a.body.dump();
                        break;
                    }
                    ++retries;
                    std::this_thread::sleep_for(std::chrono::milliseconds(50 + 50 * std::min(attempt, 10)));
                }
            }
            std::lock_guard lock(mutex);
            report.writes += writes;
            report.acknowledged += ok;
            report.retries += retries;
            report.unavailable += unavailable;
        });
    }
    for (int r = 0; r < restarts; ++r) {
        std::this_thread::sleep_for(std::chrono::seconds(seconds) / (restarts + 1));
        if (std::system(restartCommand.c_str()) == 0) ++report.restarts;
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds) / (restarts + 1));
    stop = true;
    for (auto& t : threads)
        t.join();

    BenchClient reader(url);
    for (int c = 0; c < clients; ++c) {
        reader.signInAs(acked[c].accountId, acked[c].secret);
        auto me = reader.get("/v1/leaderboards/lavaclimb.leaderboard.normal/me?around=0");
        auto slot = reader.get("/v1/slots/restart");
        bool scoreThere = acked[c].best == 0 || (me.status == 200 && me.body["score"] == acked[c].best);
        bool slotThere =
            slot.status == 200 && slot.body["version"] == acked[c].slotVersion &&
            (acked[c].slotVersion == 0 || slot.body["data"] == base64(commitBytes(c, acked[c].slotVersion)));
        if (!scoreThere || !slotThere) {
            ++report.lost;
            if (report.firstProblem.empty())
                report.firstProblem = "client " + std::to_string(c) + " lost a write";
        }
    }
    return report;
}

} // namespace servicesload
