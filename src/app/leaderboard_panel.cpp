#include "app/leaderboard_panel.h"

#include "engine/entity.h"
#include "engine/scene.h"

namespace app {

void LeaderboardPanel::Close() {
    entity().scene().destroy(entity());
}

std::vector<std::string>
DrawnLeaderboardScreen::listing(const std::vector<platform::LeaderboardListing>& leaderboards) {
    std::vector<std::string> rows;
    for (const auto& l : leaderboards) {
        rows.push_back(l.title);
        rows.push_back(l.player + ": " + (l.best ? std::to_string(*l.best) : std::string("-")));
    }
    return rows;
}

void DrawnLeaderboardScreen::show(const std::vector<platform::LeaderboardListing>& leaderboards) {
    engine::Entity* e = host_.open("overlays/leaderboards");
    auto* panel = e ? e->getComponent<LeaderboardPanel>() : nullptr;
    if (!panel) return;
    const auto rows = listing(leaderboards);
    for (size_t i = 0; i < panel->rows.size(); ++i)
        if (panel->rows[i]) panel->rows[i]->text = i < rows.size() ? rows[i] : std::string();
}

} // namespace app
