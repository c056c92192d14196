#include "app/top_runs.h"

#include "core/log.h"

namespace app {

void TopRuns::watch(const std::string& leaderboardId, const std::string& accountId) {
    core::log::info("Fetching a run of " + leaderboardId + " to watch");
    online_.fetchRun(leaderboardId, accountId)
        .then([this, alive = std::weak_ptr<int>(alive_)](const std::optional<std::string>& run) {
            if (alive.expired()) return;
            if (run)
                desk_.watchRun(*run);
            else
                core::log::warning("That run cannot be watched now");
        });
}

} // namespace app
