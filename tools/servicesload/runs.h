#pragma once
// The load tool's runs: mixed traffic, a big board, and the two reliability runs.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace servicesload {

// Mixed traffic from `clients` connections for `seconds`, `rate` requests a second in all (0: each
// client sends its next request as soon as it has an answer); prints requests a second and
// p50/p99 per kind; returns the number of failed requests.
std::int64_t runLoad(const std::string& url, int clients, int seconds, double rate);

// Fills a board with `players` scores (accounts and all) straight into the database; the
// sampled accounts 1, 1 + players/sampled, ... get devices whose secrets benchSecret() gives.
void seedBoard(const std::string& dataFile, const std::string& postgres, std::int64_t players, int sampled);
// Top-ten and rank queries against a seeded board; prints p50/p99; returns the p99 of the slower.
double runBoard(const std::string& url, std::int64_t players, int sampled, int clients, int requests);

struct CrashReport {
    int attempted = 0, acknowledged = 0, kills = 0, checks = 0, lost = 0, torn = 0;
    std::string firstProblem, lastFailure;
};
// Commits to a few slots of one account while the server is killed (SIGKILL) at random moments
// and started again, each life of the server lasting a random `pauses` milliseconds (from, to);
// after every start each slot must hold at least its last acknowledged commit, whole.
CrashReport runCrashCommits(const std::string& program, const std::vector<std::string>& serverArgs,
                            int commits, unsigned seed, std::pair<int, int> pauses = {2, 60});

struct RestartReport {
    std::int64_t writes = 0, acknowledged = 0, retries = 0, unavailable = 0, restarts = 0, lost = 0;
    std::string firstProblem;
};
// Score posts and slot commits with retries (same idempotency key) while `restartCommand`
// restarts the database; every acknowledged write must be there at the end.
RestartReport runDatabaseRestarts(const std::string& url, int clients, int seconds,
                                  const std::string& restartCommand, int restarts);

} // namespace servicesload
