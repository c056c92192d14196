#include "app/leaderboard_panel.h"

#include "engine/entity.h"
#include "engine/scene.h"

namespace app {

void LeaderboardPanel::Close() {
    entity().scene().destroy(entity());
}

std::string DrawnLeaderboardScreen::listing(const std::vector<platform::LeaderboardListing>& leaderboards) {
    std::string lines;
    for (const auto& l : leaderboards) {
        if (!lines.empty()) lines += "\n";
        lines += l.title + "\n" + l.player + ": " + (l.best ? std::to_string(*l.best) : std::string("-"));
    }
    return lines;
}

void DrawnLeaderboardScreen::show(const std::vector<platform::LeaderboardListing>& leaderboards) {
    engine::Entity* e = host_.open("overlays/leaderboards");
    auto* panel = e ? e->getComponent<LeaderboardPanel>() : nullptr;
    if (panel && panel->list) panel->list->text = listing(leaderboards);
}

} // namespace app
