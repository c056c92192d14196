#pragma once
// The leaderboard screen drawn in the game: both leaderboards, each with the player's best (local
// services, or online while the server cannot be reached) or its top ten, the player's rank and
// the entries around it (online); and a close control. A line of an online top ten plays its run.

#include "app/overlay_host.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/controls.h"
#include "platform/leaderboard_screen.h"

#include <cstdint>
#include <string>
#include <string_view>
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

    // A board that refused the player's last score says so under its title, the reason on at most
    // kNoticeRows rows of kNoticeChars (cut with "..." past them): what a row of the panel holds.
    static constexpr std::string_view kRefusedLine = "Your last score was not accepted:";
    static constexpr std::size_t kNoticeChars = 44;
    static constexpr std::size_t kNoticeRows = 2;
    static std::vector<std::string> noticeRows(const std::string& reason);

    // The rows the panel lists: each leaderboard's title, then "player: best" ("-" before a score,
    // "(offline)" after an online board's), or "rank. name  score" lines and "Your rank: r of n".
    // Past `capacity` rows the neighbours below the top ten give way, the farthest first.
    static std::vector<std::string> listing(const std::vector<platform::LeaderboardListing>& leaderboards,
                                            std::size_t capacity = SIZE_MAX);
    // For each row of the listing, the board and account of the run it plays (empty for none): the
    // top ten's lines of online boards.
    static std::vector<std::pair<std::string, std::string>>
    rowRuns(const std::vector<platform::LeaderboardListing>& leaderboards, std::size_t capacity = SIZE_MAX);

private:
    OverlayHost& host_;
};

} // namespace app
