#pragma once
// The global leaderboards: each player's best per board, the top of a board, a player's rank and
// the entries around it. A score comes with its run, replayed before it counts: the board keeps the
// height the replay reached, and the run with it for anyone to watch.

#include "server/api_error.h"
#include "server/db.h"
#include "server/rank_index.h"
#include "server/run_check.h"

#include <map>
#include <mutex>
#include <set>

namespace server {

class Boards {
public:
    static constexpr int kMaxAround = 10;
    // A run may take this much longer than its frames at 60 a second (a quarter more, and 5 s for
    // the stalls a busy machine has), and no more: past it, it was played slowed down.
    static constexpr std::int64_t kSlowPercent = 125;
    static constexpr std::int64_t kSlowSlackMs = 5000;

    // Without `check`, scores are taken as posted, runs or not (for tools and tests of the standings).
    Boards(Pool& pool, UnixClock clock, RunCheck* check = nullptr);

    // Reads every board's standings from the database; once, before the first request.
    void load();
    Reply post(const std::string& accountId, const std::string& board, const nlohmann::json& body,
               const std::string& idempotencyKey);
    Reply top(const std::string& board, int limit);
    Reply around(const std::string& accountId, const std::string& board, int around);
    // The run kept with a player's best.
    Reply run(const std::string& board, const std::string& accountId);

private:
    RankIndex& index(const std::string& board);
    nlohmann::json entries(const std::vector<RankIndex::Entry>& standing);

    Pool& pool_;
    UnixClock clock_;
    RunCheck* check_;
    std::map<std::string, RankIndex, std::less<>> indexes_;
    // Accounts whose run is being replayed: one at a time each, so no account holds every verifier.
    std::mutex checkingMutex_;
    std::set<std::string, std::less<>> checking_;
};

} // namespace server
