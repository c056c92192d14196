#pragma once
// The leaderboard screen drawn in the game: both leaderboards, each with the player's best (local
// services, or online while the server cannot be reached) or its top ten, the player's rank and
// the entries around it (online); and a close control. A line of an online top ten plays its run.

#include "app/overlay_host.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/controls.h"
#include "platform/leaderboard_screen.h"

#include <string>
#include <vector>

namespace app {

class LeaderboardPanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> rows; // a title row and a score row per leaderboard

    // The board and account whose run each row plays (empty: the row plays none).
    std::vector<std::pair<std::string, std::string>> runs;

    void Close();
    // Watches the run of the row's entry, and closes the screen for it.
    void Watch(int row);
};

class DrawnLeaderboardScreen : public platform::LeaderboardScreen {
public:
    explicit DrawnLeaderboardScreen(OverlayHost& host) : host_(host) {}
    void show(const std::vector<platform::LeaderboardListing>& leaderboards) override;

    // The rows the panel lists: each leaderboard's title, then "player: best" ("-" before a score,
    // "(offline)" after an online board's), or "rank. name  score" lines and "Your rank: r of n".
    static std::vector<std::string> listing(const std::vector<platform::LeaderboardListing>& leaderboards);
    // For each row of the listing, the board and account of the run it plays (empty for none): the
    // top ten's lines of online boards.
    static std::vector<std::pair<std::string, std::string>>
    rowRuns(const std::vector<platform::LeaderboardListing>& leaderboards);

private:
    OverlayHost& host_;
};

} // namespace app
