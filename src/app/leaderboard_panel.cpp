#include "app/leaderboard_panel.h"

#include "engine/entity.h"
#include "engine/scene.h"

#include <algorithm>

namespace app {

namespace {
constexpr core::Color kTitleColour = core::Color::hex(0xffd23f); // the panels' gold
constexpr core::Color kLineColour = core::Color::hex(0xffffff);
} // namespace

void LeaderboardPanel::Close() {
    entity().scene().destroy(entity());
}

namespace {
std::string entryLine(const platform::LeaderboardEntry& e) {
    return std::to_string(e.rank) + ". " + e.name + "  " + std::to_string(e.score) +
           (e.player ? "  (you)" : "");
}

constexpr int kTopRows = 10;
} // namespace

std::vector<std::string>
DrawnLeaderboardScreen::listing(const std::vector<platform::LeaderboardListing>& leaderboards) {
    std::vector<std::string> rows;
    for (const auto& l : leaderboards) {
        rows.push_back(l.title);
        if (!l.online) {
            rows.push_back(l.player + ": " + (l.best ? std::to_string(*l.best) : std::string("-")) +
                           (l.offline ? "  (offline)" : ""));
            continue;
        }
        for (const auto& e : l.top)
            rows.push_back(entryLine(e));
        if (l.top.empty()) rows.push_back("No scores yet");
        rows.push_back(l.rank ? "Your rank: " + std::to_string(*l.rank) + " of " + std::to_string(l.total)
                              : "Your rank: no score yet");
        // The neighbours below the top ten; those in it are listed already.
        for (const auto& e : l.around)
            if (e.rank > kTopRows) rows.push_back(entryLine(e));
    }
    return rows;
}

void DrawnLeaderboardScreen::show(const std::vector<platform::LeaderboardListing>& leaderboards) {
    engine::Entity* e = host_.open("overlays/leaderboards");
    auto* panel = e ? e->getComponent<LeaderboardPanel>() : nullptr;
    if (!panel) return;
    const auto rows = listing(leaderboards);
    // A board's title stands out from its lines.
    std::vector<std::string> titles;
    for (const auto& l : leaderboards)
        titles.push_back(l.title);
    for (size_t i = 0; i < panel->rows.size(); ++i) {
        if (!panel->rows[i]) continue;
        engine::Text& row = *panel->rows[i];
        row.text = i < rows.size() ? rows[i] : std::string();
        const bool title = std::find(titles.begin(), titles.end(), row.text) != titles.end();
        row.bold = title;
        row.color = title ? kTitleColour : kLineColour;
    }
}

} // namespace app
