#include "bench_client.h"
#include "runs.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <random>
#include <thread>

namespace servicesload {

namespace {

enum Kind { SignIn, PostScore, Top, Rank, OpenSlot, CommitSlot, kKinds };
constexpr std::array<const char*, kKinds> kKindNames = {"sign-in", "score post", "top ten",
                                                        "rank",    "slot open",  "slot commit"};
// Shares of the mix, out of 100: what a crowd of players between runs asks for.
constexpr std::array<int, kKinds> kShare = {10, 25, 20, 20, 10, 15};

const char* kBoardsPath[] = {"/v1/leaderboards/lavaclimb.leaderboard.normal",
                             "/v1/leaderboards/lavaclimb.leaderboard.survival"};

} // namespace

std::int64_t runLoad(const std::string& url, int clients, int seconds, double rate) {
    std::vector<std::array<Latencies, kKinds>> perClient(clients);
    std::atomic<int> ready{0}, failedSignUps{0};
    std::atomic<bool> go{false}, stop{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            BenchClient client(url);
            if (!client.signUp()) ++failedSignUps;
            ++ready;
            while (!go)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::mt19937 rng(static_cast<unsigned>(c) * 7919u + 1);
            std::int64_t slotVersion = 0, score = 0, writes = 0;
            std::string data = base64(std::string(1500, static_cast<char>(c))); // about a player file
            auto& stats = perClient[c];
            // Paced, each client sends at its share of the rate, from a random phase; a late
            // answer delays the next request, and the wait counts in the next one's latency,
            // so a stall shows in the figures instead of hiding in fewer requests.
            using namespace std::chrono;
            auto interval = rate > 0 ? duration<double>(clients / rate) : duration<double>(0);
            auto due = steady_clock::now() +
                       duration_cast<steady_clock::duration>(interval * ((rng() % 1000) / 1000.0));
            while (!stop) {
                if (rate > 0) {
                    std::this_thread::sleep_until(due);
                }
                int roll = static_cast<int>(rng() % 100), kind = 0;
                for (int acc = kShare[0]; roll >= acc; acc += kShare[++kind]) {
                }
                const char* board = kBoardsPath[rng() % 2];
                std::string key = writeKey("k", c, ++writes);
                auto t0 = rate > 0 ? due : steady_clock::now();
                due += duration_cast<steady_clock::duration>(interval);
                Answer a;
                switch (kind) {
                case SignIn:
                    a = client.get("/v1/me");
                    break;
                case PostScore:
                    score += static_cast<std::int64_t>(rng() % 50);
                    a = client.post(std::string(board) + "/scores", {{"score", score}}, key);
                    break;
                case Top:
                    a = client.get(std::string(board) + "/top?limit=10");
                    break;
                case Rank:
                    a = client.get(std::string(board) + "/me?around=2");
                    break;
                case OpenSlot:
                    a = client.get("/v1/slots/savingplayer");
                    break;
                case CommitSlot:
                    a = client.put("/v1/slots/savingplayer",
                                   {{"baseVersion", slotVersion},
                                    {"description", "Saved game at 01/01/2027 12:00:00"},
                                    {"playTimeMs", (slotVersion + 1) * 1000},
                                    {"data", data}},
                                   key);
                    if (a.status == 200) slotVersion = a.body["version"];
                    break;
                }
                double ms = millisSince(t0);
                if (a.status >= 200 && a.status < 300)
                    stats[kind].add(ms);
                else
                    ++stats[kind].errors;
            }
        });
    }
    while (ready < clients)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    auto t0 = std::chrono::steady_clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (auto& t : threads)
        t.join();
    double elapsed = millisSince(t0) / 1000.0;

    std::array<Latencies, kKinds> total;
    Latencies all;
    for (auto& perKind : perClient)
        for (int k = 0; k < kKinds; ++k)
            total[k].merge(perKind[k]);
    std::printf("%-12s %10s %9s %9s %9s %7s\n", "kind", "requests", "req/s", "p50 ms", "p99 ms", "errors");
    for (int k = 0; k < kKinds; ++k) {
        all.merge(total[k]);
        std::printf("%-12s %10zu %9.0f %9.2f %9.2f %7lld\n", kKindNames[k], total[k].ms.size(),
                    static_cast<double>(total[k].ms.size()) / elapsed, total[k].percentile(50),
                    total[k].percentile(99), static_cast<long long>(total[k].errors));
    }
    std::printf("%-12s %10zu %9.0f %9.2f %9.2f %7lld\n", "all", all.ms.size(),
                static_cast<double>(all.ms.size()) / elapsed, all.percentile(50), all.percentile(99),
                static_cast<long long>(all.errors));
    if (failedSignUps > 0) std::printf("sign-ups that failed before the run: %d\n", failedSignUps.load());
    return all.errors + failedSignUps;
}

} // namespace servicesload
