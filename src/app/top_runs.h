#pragma once
// Watching the best of the online boards: the run kept with an entry of a board's top ten is
// fetched from the server and played in the replay viewer, as the player's own best is.

#include "app/run_desk.h"
#include "platform/leaderboard_screen.h"
#include "platform/remote_game_services.h"

#include <memory>
#include <string>

namespace app {

class TopRuns : public platform::BoardRuns {
public:
    TopRuns(platform::RemoteGameServices& online, RunDesk& desk) : online_(online), desk_(desk) {}

    // Fetches the run of `accountId`'s best on `leaderboardId`; it plays once it arrives.
    void watch(const std::string& leaderboardId, const std::string& accountId) override;

private:
    platform::RemoteGameServices& online_;
    RunDesk& desk_;
    // Answers that arrive after this is gone find it expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace app
