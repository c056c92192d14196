#pragma once
// The leaderboard screen drawn in the game: both leaderboards with the player's best, and a close
// control.

#include "app/overlay_host.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/controls.h"
#include "platform/leaderboard_screen.h"

namespace app {

class LeaderboardPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> list; // one line per leaderboard

    void Close();
};

class DrawnLeaderboardScreen : public platform::LeaderboardScreen {
public:
    explicit DrawnLeaderboardScreen(OverlayHost& host) : host_(host) {}
    void show(const std::vector<platform::LeaderboardListing>& leaderboards) override;

    // The lines the panel lists.
    static std::string listing(const std::vector<platform::LeaderboardListing>& leaderboards);

private:
    OverlayHost& host_;
};

} // namespace app
