#pragma once
// Where an online client finds the run that proves a score: a board replays it before the score
// counts. The game's run desk keeps the best run and fills this in.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class ScoreRuns {
public:
    virtual ~ScoreRuns() = default;
    // The run file to post with `score` on `leaderboardId` for `accountId` (the run names the
    // account it is posted for); none when there is no run to show for it.
    virtual std::optional<std::string> runFor(const std::string& leaderboardId, std::int64_t score,
                                              const std::string& accountId) = 0;
};

} // namespace platform
