#pragma once
// The global leaderboards: each player's best per board, the top of a board, a player's rank and
// the entries around it.

#include "server/api_error.h"
#include "server/db.h"
#include "server/rank_index.h"

#include <map>

namespace server {

class Boards {
public:
    static constexpr int kMaxAround = 10;

    Boards(Pool& pool, UnixClock clock);

    // Reads every board's standings from the database; once, before the first request.
    void load();
    Reply post(const std::string& accountId, const std::string& board, const nlohmann::json& body,
               const std::string& idempotencyKey);
    Reply top(const std::string& board, int limit);
    Reply around(const std::string& accountId, const std::string& board, int around);

private:
    RankIndex& index(const std::string& board);
    nlohmann::json entries(const std::vector<RankIndex::Entry>& standing);

    Pool& pool_;
    UnixClock clock_;
    std::map<std::string, RankIndex, std::less<>> indexes_;
};

} // namespace server
