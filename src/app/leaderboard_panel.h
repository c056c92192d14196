#pragma once
// The leaderboard screen drawn in the game: both leaderboards, each with the player's best (local
// services, or online while the server cannot be reached) or its top ten, the player's rank and
// the entries around it (online); and a close control.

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

    void Close();
};

class DrawnLeaderboardScreen : public platform::LeaderboardScreen {
public:
    explicit DrawnLeaderboardScreen(OverlayHost& host) : host_(host) {}
    void show(const std::vector<platform::LeaderboardListing>& leaderboards) override;

    // The rows the panel lists: each leaderboard's title, then "player: best" ("-" before a score,
    // "(offline)" after an online board's), or "rank. name  score" lines and "Your rank: r of n".
    static std::vector<std::string> listing(const std::vector<platform::LeaderboardListing>& leaderboards);

private:
    OverlayHost& host_;
};

} // namespace app
