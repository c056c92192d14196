#pragma once
// The screen that lists every leaderboard of the local game services. The game draws it as an
// overlay; without one, the listing goes to the log.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct LeaderboardListing {
    std::string id;
    std::string title;
    std::string player;
    std::optional<std::int64_t> best; // none before the first score
};

class LeaderboardScreen {
public:
    virtual ~LeaderboardScreen() = default;
    virtual void show(const std::vector<LeaderboardListing>& leaderboards) = 0;
};

} // namespace platform
