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

void LeaderboardPanel::Watch(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= runs.size() || runs[row].second.empty()) return;
    auto* top = engine().services().find<platform::BoardRuns>();
    if (!top) return;
    top->watch(runs[row].first, runs[row].second);
    Close();
}

namespace {
std::string entryLine(const platform::LeaderboardEntry& e) {
    return std::to_string(e.rank) + ". " + e.name + "  " + std::to_string(e.score) +
           (e.player ? "  (you)" : "");
}

constexpr int kTopRows = 10;

struct Row {
    std::string text;
    std::pair<std::string, std::string> run; // board and account, or empty
};

std::vector<Row> rowsOf(const std::vector<platform::LeaderboardListing>& leaderboards) {
    std::vector<Row> rows;
    for (const auto& l : leaderboards) {
        rows.push_back({l.title, {}});
        if (!l.online) {
            rows.push_back({l.player + ": " + (l.best ? std::to_string(*l.best) : std::string("-")) +
                                (l.offline ? "  (offline)" : ""),
                            {}});
            continue;
        }
        // Each line of the top ten plays the run its score was proven by.
        for (const auto& e : l.top)
            rows.push_back(
                {entryLine(e) + (e.accountId.empty() ? "" : "  (watch)"),
                 e.accountId.empty() ? std::pair<std::string, std::string>{} : std::pair{l.id, e.accountId}});
        if (l.top.empty()) rows.push_back({"No scores yet", {}});
        rows.push_back({l.rank ? "Your rank: " + std::to_string(*l.rank) + " of " + std::to_string(l.total)
                               : "Your rank: no score yet",
                        {}});
        // The neighbours below the top ten; those in it are listed already.
        for (const auto& e : l.around)
            if (e.rank > kTopRows) rows.push_back({entryLine(e), {}});
    }
    return rows;
}
} // namespace

std::vector<std::string>
DrawnLeaderboardScreen::listing(const std::vector<platform::LeaderboardListing>& leaderboards) {
    std::vector<std::string> out;
    for (auto& r : rowsOf(leaderboards))
        out.push_back(std::move(r.text));
    return out;
}

std::vector<std::pair<std::string, std::string>>
DrawnLeaderboardScreen::rowRuns(const std::vector<platform::LeaderboardListing>& leaderboards) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& r : rowsOf(leaderboards))
        out.push_back(std::move(r.run));
    return out;
}

void DrawnLeaderboardScreen::show(const std::vector<platform::LeaderboardListing>& leaderboards) {
    engine::Entity* e = host_.open("overlays/leaderboards");
    auto* panel = e ? e->getComponent<LeaderboardPanel>() : nullptr;
    if (!panel) return;
    const auto rows = listing(leaderboards);
    panel->runs = rowRuns(leaderboards);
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
        // Only a line with a run to play takes taps (and the pad's focus).
        if (auto* button = row.entity().getComponent<engine::Button>())
            button->interactable = i < panel->runs.size() && !panel->runs[i].second.empty();
    }
}

} // namespace app
