#include "bench_client.h"
#include "child_server.h"
#include "runs.h"

#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace servicesload {

namespace {

constexpr int kCrashSlots = 4;

std::string slotPath(int slot) {
    return "/v1/slots/crash" + std::to_string(slot);
}

// Reads every slot and checks it against what was acknowledged; returns the versions found.
bool checkSlots(BenchClient& client, std::map<int, std::int64_t>& version,
                const std::map<int, std::int64_t>& acked, CrashReport& report) {
    for (int s = 0; s < kCrashSlots; ++s) {
        auto a = client.get(slotPath(s));
        if (a.status != 200) {
            report.lastFailure = std::to_string(a.status) + " " + a.body.dump();
            return false;
        }
        std::int64_t v = a.body["version"];
        ++report.checks;
        auto ackedIt = acked.find(s);
        std::int64_t want = ackedIt == acked.end() ? 0 : ackedIt->second;
        if (v < want) {
            ++report.lost;
            if (report.firstProblem.empty())
                report.firstProblem = "slot " + std::to_string(s) + " at version " + std::to_string(v) +
                                      " after version " + std::to_string(want) + " was acknowledged";
        }
        if (v > 0 && (a.body["data"] != base64(commitBytes(s, v)) || a.body["playTimeMs"] != v * 1000)) {
            ++report.torn;
            if (report.firstProblem.empty())
                report.firstProblem =
                    "slot " + std::to_string(s) + " version " + std::to_string(v) + " is not whole";
        }
        version[s] = v;
    }
    return true;
}

} // namespace

CrashReport runCrashCommits(const std::string& program, const std::vector<std::string>& serverArgs,
                            int commits, unsigned seed, std::pair<int, int> pauses) {
    CrashReport report;
    ChildServer server(program, serverArgs);
    std::mutex serverMutex;
    std::string why;
    if (!server.start(why)) {
        report.firstProblem = why;
        return report;
    }
    auto client = std::make_unique<BenchClient>(server.url());
    if (!client->signUp()) {
        report.firstProblem = "cannot sign up";
        return report;
    }
    const std::string accountId = client->accountId(), secret = client->secret();
    std::map<int, std::int64_t> version, acked;
    for (int s = 0; s < kCrashSlots; ++s)
        version[s] = 0;

    // The killer strikes at a random moment of each life of the server, in the middle of whatever
    // commit is under way; each life lasts at least the shortest pause, however slow the start.
    std::atomic<bool> done{false};
    std::thread killer([&] {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> pause(pauses.first, pauses.second);
        while (!done) {
            bool up = false;
            {
                std::lock_guard lock(serverMutex);
                up = server.running();
            }
            if (!up) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
            std::lock_guard lock(serverMutex);
            if (done || !server.running()) continue;
            server.kill();
            ++report.kills;
        }
    });
    // Starts the server again if it is down and reads every slot; again if it was killed meanwhile.
    auto recover = [&] {
        for (int tries = 0; tries < 1000; ++tries) {
            {
                std::lock_guard lock(serverMutex);
                if (!server.running() && !server.start(why)) {
                    report.firstProblem = why;
                    return false;
                }
                client = std::make_unique<BenchClient>(server.url());
                client->signInAs(accountId, secret);
            }
            if (checkSlots(*client, version, acked, report)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        report.firstProblem = "the slots could not be read after a restart: " + report.lastFailure;
        return false;
    };

    std::mt19937 rng(seed + 1);
    for (int i = 0; i < commits; ++i) {
        int s = static_cast<int>(rng() % kCrashSlots);
        std::int64_t next = version[s] + 1;
        nlohmann::json body = {{"baseVersion", version[s]},
                               {"description", "commit " + std::to_string(next)},
                               {"playTimeMs", next * 1000},
                               {"data", base64(commitBytes(s, next))}};
        ++report.attempted;
        auto a = client->put(slotPath(s), body);
        if (a.status == 200) {
            version[s] = next;
            acked[s] = next;
            ++report.acknowledged;
            continue;
        }
        if (a.status != 0 && report.firstProblem.empty())
            report.firstProblem = "a commit was answered " + std::to_string(a.status) + ": " + a.body.dump();
        if (!recover()) break;
    }
    done = true;
    killer.join();
    recover();      // a last look, with nobody killing
    client.reset(); // an open connection would hold the server's stop
    server.terminate();
    return report;
}

} // namespace servicesload
