#include "app/leaderboard_panel.h"

#include "core/text_cut.h"
#include "engine/entity.h"
#include "engine/scene.h"

#include <algorithm>
#include <cstddef>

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
constexpr core::Color kNoticeColour = core::Color::hex(0xff8c42); // the lava's orange

enum class Kind { Title, Line, Neighbour, Own, Notice };

struct Row {
    std::string text;
    std::pair<std::string, std::string> run{}; // board and account, or empty
    Kind kind = Kind::Line;
};

std::vector<Row> rowsOf(const std::vector<platform::LeaderboardListing>& leaderboards, std::size_t capacity) {
    std::vector<Row> rows;
    for (const auto& l : leaderboards) {
        rows.push_back({l.title, {}, Kind::Title});
        if (!l.refused.empty()) {
            rows.push_back({std::string(DrawnLeaderboardScreen::kRefusedLine), {}, Kind::Notice});
            for (auto& part : DrawnLeaderboardScreen::noticeRows(l.refused))
                rows.push_back({std::move(part), {}, Kind::Notice});
        }
        if (!l.online) {
            rows.push_back({l.player + ": " + (l.best ? std::to_string(*l.best) : std::string("-")) +
                            (l.offline ? "  (offline)" : "")});
            continue;
        }
        // Each line of the top ten plays the run its score was proven by.
        for (const auto& e : l.top)
            rows.push_back(
                {entryLine(e) + (e.accountId.empty() ? "" : "  (watch)"),
                 e.accountId.empty() ? std::pair<std::string, std::string>{} : std::pair{l.id, e.accountId}});
        if (l.top.empty()) rows.push_back({"No scores yet"});
        rows.push_back({l.rank ? "Your rank: " + std::to_string(*l.rank) + " of " + std::to_string(l.total)
                               : "Your rank: no score yet"});
        // The neighbours below the top ten; those in it are listed already.
        for (const auto& e : l.around)
            if (e.rank > kTopRows) rows.push_back({entryLine(e), {}, e.player ? Kind::Own : Kind::Neighbour});
    }
    // Too many for the panel (a notice takes rows): the neighbours go first, the last first, then
    // the player's own line below the top ten.
    for (Kind dropped : {Kind::Neighbour, Kind::Own})
        for (std::size_t i = rows.size(); i-- > 0 && rows.size() > capacity;)
            if (rows[i].kind == dropped) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    return rows;
}
} // namespace

std::vector<std::string> DrawnLeaderboardScreen::noticeRows(const std::string& reason) {
    std::vector<std::string> out;
    std::string_view rest = reason;
    while (!rest.empty() && out.size() + 1 < kNoticeRows) {
        const std::size_t n = core::wrapAt(rest, kNoticeChars);
        out.emplace_back(rest.substr(0, n));
        rest.remove_prefix(n);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
    }
    if (!rest.empty()) out.push_back(core::cutToFit(rest, kNoticeChars));
    return out;
}

std::vector<std::string>
DrawnLeaderboardScreen::listing(const std::vector<platform::LeaderboardListing>& leaderboards,
                                std::size_t capacity) {
    std::vector<std::string> out;
    for (auto& r : rowsOf(leaderboards, capacity))
        out.push_back(std::move(r.text));
    return out;
}

std::vector<std::pair<std::string, std::string>>
DrawnLeaderboardScreen::rowRuns(const std::vector<platform::LeaderboardListing>& leaderboards,
                                std::size_t capacity) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& r : rowsOf(leaderboards, capacity))
        out.push_back(std::move(r.run));
    return out;
}

void DrawnLeaderboardScreen::show(const std::vector<platform::LeaderboardListing>& leaderboards) {
    engine::Entity* e = host_.open("overlays/leaderboards");
    auto* panel = e ? e->getComponent<LeaderboardPanel>() : nullptr;
    if (!panel) return;
    const auto rows = rowsOf(leaderboards, panel->rows.size());
    panel->runs.clear();
    for (const auto& r : rows)
        panel->runs.push_back(r.run);
    for (size_t i = 0; i < panel->rows.size(); ++i) {
        if (!panel->rows[i]) continue;
        engine::Text& row = *panel->rows[i];
        const Kind kind = i < rows.size() ? rows[i].kind : Kind::Line;
        row.text = i < rows.size() ? rows[i].text : std::string();
        // A board's title stands out from its lines, and a refused score from both.
        row.bold = kind == Kind::Title;
        row.color = kind == Kind::Title ? kTitleColour : kind == Kind::Notice ? kNoticeColour : kLineColour;
        // Only a line with a run to play takes taps (and the pad's focus).
        if (auto* button = row.entity().getComponent<engine::Button>())
            button->interactable = i < panel->runs.size() && !panel->runs[i].second.empty();
    }
}

} // namespace app
