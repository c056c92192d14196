#pragma once
// The screen that lists every leaderboard of the game services. The game draws it as an
// overlay; without one, the listing goes to the log.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One line of an online leaderboard.
struct LeaderboardEntry {
    int rank = 0; // 1 for the highest score
    std::string name;
    std::int64_t score = 0;
    bool player = false;     // the signed-in player's own line
    std::string accountId{}; // online: whose line it is, whose run may be fetched to watch
};

struct LeaderboardListing {
    std::string id;
    std::string title;
    std::string player;
    std::optional<std::int64_t> best; // none before the first score
    // From an online server: top, rank, around and total are the server's. `offline`: an online
    // board that could not be reached, whose listing holds only this device's best.
    bool online = false;
    bool offline = false;
    std::vector<LeaderboardEntry> top{};    // the top ten
    std::optional<int> rank{};              // the player's rank, none before a first score
    std::vector<LeaderboardEntry> around{}; // the entries around the player's
    int total = 0;                          // players on the board
    // Online: why the board refused the player's last score on it, until a later one counts.
    std::string refused{};
};

// Plays the run kept with an online board's entry (fetched from the server, shown in the game's
// replay viewer). Found through the engine's services; missing when the game plays offline.
class BoardRuns {
public:
    virtual ~BoardRuns() = default;
    virtual void watch(const std::string& leaderboardId, const std::string& accountId) = 0;
};

class LeaderboardScreen {
public:
    virtual ~LeaderboardScreen() = default;
    virtual void show(const std::vector<LeaderboardListing>& leaderboards) = 0;
};

} // namespace platform
