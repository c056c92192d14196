/*
 * Turns the outcomes of played seeds into text: a fixed-width table with a line per seed, and a
 * markdown page on how hard each stage template is. For the page, the visits of all runs are
 * tallied per template, the tallies are printed per template and per group, and the same figures
 * are handed on to be put into words as notes. The finished section is then set into the earlier
 * page, whose other sections are found by their heading lines and copied over unchanged. Nothing
 * is kept between calls and no file is touched: the old page comes in as a string and the new one
 * goes back as a string.
 */
#include "climbbot/report.h"

#include "climbbot/printed.h"
#include "climbbot/windows_report.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace climbbot {

namespace {
constexpr double kFramesPerSecond = 60.0;
// 5 min × 60 s × 60 frames = 18000 frames, so this holds only while kFramesPerSecond is 60.
constexpr long long kEarlyFrames = 5 * 60 * 60; // the first five minutes of a seed's play
constexpr int kFewEntries = 10;                 // fewer entries than this say little about a template
// These headings are also the keys by which a section is found again in the old page. After a
// change of wording, a section written under the former heading is no longer found and drops out
// of the page at the next run.
const char* const kPlayer = "## With a player's hands";
const char* const kExact = "## The exact bot";

// A section of the page: its heading line down to the next heading, or "".
std::string sectionOf(const std::string& page, const std::string& heading) {
    // The heading must fill its whole line: either the page starts with it, or a newline stands
    // before it. In the second case `at` is on that newline and is moved past it below.
    size_t at = page.rfind(heading + "\n", 0) == 0 ? 0 : page.find("\n" + heading + "\n");
    if (at == std::string::npos) return {};
    if (page[at] == '\n') ++at;
    // The search starts at the newline that ends the heading line, so a section with no body ends
    // correctly too. Only "## " closes a section; the "### Notes" inside one does not. The cut
    // keeps the newline before the next heading, so a section comes out with the blank line it was
    // written with and can be joined to others again and again without growing or shrinking.
    const size_t end = page.find("\n## ", at + heading.size());
    return page.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

// The lava or fire wording rests on diedInLava alone, which the session sets from the ball's gap
// to the lava.
std::string place(const RunOutcome& r) {
    if (!r.died) return "alive";
    return r.diedIn + (r.diedMirrored ? " mirrored" : "") + (r.diedInLava ? ", lava" : ", fire or side");
}

// Adding 0.5 before the cut to int rounds to the nearest whole: 7 of 8 is 87.5, shown as "88%
// (7/8)". No entries gives a dash, which keeps "never met" apart from "never climbed", shown as
// 0%.
std::string share(int climbed, int entries) {
    if (entries == 0) return "–";
    return printed("%d%% (%d/%d)", static_cast<int>(100.0 * climbed / entries + 0.5), climbed, entries);
}

// Rounds as share() does, so the notes quote the same percentages as the tables. No entries gives
// 0 here, so callers that compare must check the entries themselves.
int percent(int climbed, int entries) {
    return entries ? static_cast<int>(100.0 * climbed / entries + 0.5) : 0;
}

// Filled by position in difficultyReport, so the order of the fields matters: climbed comes before
// entries.
struct GroupFigure {
    int group = 0, climbed = 0, entries = 0;
    double seconds = 0.0;
};

// One template's totals, plain and mirrored together. A template may stand in several groups, or
// in none when a visited stage is not in the groups map.
struct TemplateFigure {
    std::string name;
    std::vector<int> groups; // 0 for StagesG
    int climbed = 0, entries = 0;
};

bool inGroup(const TemplateFigure& t, int group) {
    return std::find(t.groups.begin(), t.groups.end(), group) != t.groups.end();
}

// What the tables above say, in words, so that nothing about them is written by hand and goes stale:
// the curve by group, each group's hardest template, the hardest overall, where first runs ended,
// and what no seed entered.
std::string notesFrom(const std::vector<GroupFigure>& groups, const std::vector<TemplateFigure>& templates,
                      const std::vector<SeedOutcome>& seeds) {
    // Three hashes on purpose: with two, sectionOf would end the section here and the notes would
    // be lost when the page is next rewritten.
    std::string out = "### Notes\n\nWritten by the bot from the tables above.\n\n";
    std::string shares, times, rises;
    for (size_t i = 0; i < groups.size(); ++i) {
        const GroupFigure& g = groups[i];
        shares += printed("%s%d %%", i ? ", " : "", percent(g.climbed, g.entries));
        times += printed("%s%.1f", i ? ", " : "", g.seconds);
        // The rounded percentages are compared, not the exact shares, so a rise is named only
        // where the printed figures show one: 70.6% after 70.5% reads 71 and 71 and is passed
        // over. A group without entries is compared with neither neighbour.
        if (i && g.entries && groups[i - 1].entries &&
            percent(g.climbed, g.entries) > percent(groups[i - 1].climbed, groups[i - 1].entries))
            rises += printed("%s%d", rises.empty() ? "" : ", ", g.group);
    }
    out += "- **By group**: " + shares + " of entries climbed in groups 1 to " +
           std::to_string(groups.size()) + " (a stage takes " + times + " s). " +
           (rises.empty() ? std::string("Each group's share is at most the one before it.")
                          : "The share rises again in group " + rises + ".") +
           "\n";
    out += "- **Each group's hardest template** (of those with at least " + std::to_string(kFewEntries) +
           " entries):";
    for (const GroupFigure& g : groups) {
        const TemplateFigure* worst = nullptr;
        // The shares are compared by cross-multiplying, which needs no division and no rounding: 3
        // of 10 against 8 of 20 gives 3 × 20 = 60 < 8 × 10 = 80, so the first is harder. On a tie
        // the earlier template stays, which is the first by name as the list comes from a sorted
        // map.
        for (const TemplateFigure& t : templates)
            if (inGroup(t, g.group) && t.entries >= kFewEntries &&
                (!worst || t.climbed * worst->entries < worst->climbed * t.entries))
                worst = &t;
        if (worst)
            out += printed(" group %d, %s at %s;", g.group, worst->name.c_str(),
                           share(worst->climbed, worst->entries).c_str());
    }
    // Each entry ends in a semicolon, and the last one becomes the full stop. When no group had a
    // template with enough entries, the line still ends in its colon and is left so.
    if (out.back() == ';') out.back() = '.';
    out += "\n";
    std::vector<const TemplateFigure*> hardest;
    for (const TemplateFigure& t : templates)
        if (t.entries >= kFewEntries) hardest.push_back(&t);
    // Same comparison as for the groups. The stable sort leaves equal shares in name order, so the
    // same play gives the same page.
    std::stable_sort(hardest.begin(), hardest.end(), [](const TemplateFigure* a, const TemplateFigure* b) {
        return a->climbed * b->entries < b->climbed * a->entries;
    });
    if (hardest.size() > 5) hardest.resize(5);
    out += "- **Hardest overall**:";
    for (size_t i = 0; i < hardest.size(); ++i)
        out += printed("%s %s %s", i ? "," : "", hardest[i]->name.c_str(),
                       share(hardest[i]->climbed, hardest[i]->entries).c_str());
    out += hardest.empty() ? " none with enough entries.\n" : ".\n";
    std::map<std::string, int> ended;
    int alive = 0;
    // Only the first run of each seed counts, so a seed that died often weighs no more than one
    // that died once.
    for (const SeedOutcome& s : seeds) {
        if (s.runs.empty()) continue;
        if (s.runs.front().died)
            ++ended[s.runs.front().diedIn];
        else
            ++alive;
    }
    // Counts are stored negated so that a plain ascending sort puts the most deaths first and
    // equal counts in name order: {-7, "b"} comes before {-3, "a"}. The sign is turned back when
    // printed.
    std::vector<std::pair<int, std::string>> byCount;
    for (const auto& [name, n] : ended)
        byCount.push_back({-n, name});
    std::sort(byCount.begin(), byCount.end());
    out += "- **Where first runs ended**:";
    for (size_t i = 0; i < byCount.size() && i < 5; ++i)
        out += printed("%s %s (%d)", i ? "," : "", byCount[i].second.c_str(), -byCount[i].first);
    if (byCount.size() > 5) out += printed(" and %zu other templates", byCount.size() - 5);
    out += alive ? printed("; %d still alive when the frames ran out.\n", alive) : std::string(".\n");
    std::string never;
    // Templates without a visit are in this list only because difficultyReport puts every name of
    // the groups map into its tally before counting.
    for (const TemplateFigure& t : templates)
        if (t.entries == 0) never += (never.empty() ? " " : ", ") + t.name;
    out += "- **Never entered**:" +
           (never.empty() ? std::string(" none; every listed template was met.") : never + ".") + "\n\n";
    return out;
}
} // namespace

// Takes its argument by value, since sorting would reorder the caller's list. For 1, 2, 4, 10 it
// gives (2 + 4) / 2 = 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// A visit's `at` counts frames from the start of the session and is not set back when a new run
// begins, so one limit covers all runs of the seed. The set counts a template met several times
// once.
int templatesSeen(const SeedOutcome& seed, long long frames) {
    std::set<std::string> seen;
    for (const StageVisit& v : seed.visits)
        if (v.at < frames) seen.insert(v.stage);
    return static_cast<int>(seen.size());
}

// Height, stages, coins and shifts come from the seed's first run, while deaths are counted over
// all its runs. A seed without runs is left out of the lines, the sums and the medians alike.
std::string seedTable(const std::vector<SeedOutcome>& seeds) {
    std::string out = printed("%6s %9s %7s %6s %6s %7s  %s\n", "seed", "height", "stages", "coins", "shifts",
                              "deaths", "died in");
    std::vector<double> heights, stages, coins;
    int deaths = 0, shifts = 0;
    double heightSum = 0;
    long stageSum = 0, coinSum = 0;
    for (const SeedOutcome& s : seeds) {
        if (s.runs.empty()) continue;
        const RunOutcome& r = s.runs.front();
        out += printed("%6llu %9.1f %7d %6d %6d %7d  %s\n", static_cast<unsigned long long>(s.seed), r.height,
                       r.stages, r.coins, r.shifts, s.deaths(), place(r).c_str());
        heights.push_back(r.height);
        stages.push_back(r.stages);
        coins.push_back(r.coins);
        heightSum += r.height;
        stageSum += r.stages;
        coinSum += r.coins;
        shifts += r.shifts;
        deaths += s.deaths();
    }
    out += printed("%6s %9.1f %7ld %6ld %6d %7d\n", "sum", heightSum, stageSum, coinSum, shifts, deaths);
    out += printed("%6s %9.1f %7.1f %6.1f\n", "median", median(heights), median(stages), median(coins));
    return out;
}

std::string difficultyReport(const std::vector<SeedOutcome>& seeds,
                             const std::map<std::string, std::vector<int>>& groups,
                             const std::string& command, const Reaction& hands, const std::string& old) {
    struct Tally {
        // Index 0 is the stage as drawn, index 1 the mirrored one; the visit's bool picks the
        // place.
        int entries[2] = {0, 0}, climbed[2] = {0, 0};
        long long climbFrames = 0;
        int climbs = 0;
    };
    std::map<std::string, Tally> tally;
    // Naming the key is enough to create a tally of zeros. It gives unvisited templates a row, and
    // it means the lookups per group further down find every name present.
    for (const auto& [name, g] : groups)
        tally[name];
    long long runs = 0;
    for (const SeedOutcome& s : seeds) {
        runs += static_cast<long long>(s.runs.size());
        for (const StageVisit& v : s.visits) {
            // A stage missing from the groups map gets its tally here, and so a row with an empty
            // groups column.
            Tally& t = tally[v.stage];
            ++t.entries[v.mirrored];
            // Time is summed over climbed visits only. A visit that ended in death counts as an
            // entry but does not pull the mean time down.
            if (v.climbed) {
                ++t.climbed[v.mirrored];
                t.climbFrames += v.frames;
                ++t.climbs;
            }
        }
    }
    std::vector<double> firstStages, early;
    // A seed without runs adds nothing to the first median but still counts as 0 templates in the
    // second.
    for (const SeedOutcome& s : seeds) {
        if (!s.runs.empty()) firstStages.push_back(s.runs.front().stages);
        early.push_back(templatesSeen(s, kEarlyFrames));
    }
    std::string out = std::string(hands.on() ? kPlayer : kExact) + "\n\n";
    // Three wordings: no hands, hands with a normal spread or slow tail, and hands with an even
    // give or take. In the second the average is base + tau, as the normal part averages zero.
    out += !hands.on() ? std::string("Every press reaches the game in the frame the bot decides on it.\n\n")
           : hands.sigma > 0.0f || hands.tau > 0.0f
               ? printed("The bot decides as it does without hands, but every press and release reaches "
                         "the key a reaction later, drawn per decision from a person's spread: %.3f s, "
                         "plus a normal spread of sd %.3f s, plus a slow tail of mean %.3f s (on average "
                         "%.3f s, sd %.3f s); a press lasts at least %.2f s. It aims for where a thruster "
                         "will point %.3f s on, its usual reaction.\n\n",
                         hands.base, hands.sigma, hands.tau, hands.base + hands.tau, hands.spread(),
                         hands.tap, hands.expected())
               : printed("The bot decides as it does without hands, but every press and release reaches "
                         "the key %.2f s later, give or take up to %.2f s (drawn per decision), and a "
                         "press lasts at least %.2f s; it aims for where a thruster will point by then.\n\n",
                         hands.base, hands.jitter, hands.tap);
    out += "```\n" + command + "\n```\n\n";
    out += printed(
        "%zu seeds, %lld runs; the seeds' first runs entered a median of %.1f stages. In its first five "
        "minutes of play (all its runs) a seed entered a median of %.1f different templates (fewest %.0f, "
        "most %.0f).\n\n",
        seeds.size(), runs, median(firstStages), median(early),
        early.empty() ? 0.0 : *std::min_element(early.begin(), early.end()),
        early.empty() ? 0.0 : *std::max_element(early.begin(), early.end()));
    out += "| template | groups | climbed | climbed mirrored | climbed, all | mean time (s) |\n";
    out += "|---|---|---|---|---|---|\n";
    for (const auto& [name, t] : tally) {
        std::string g;
        if (auto it = groups.find(name); it != groups.end())
            for (int n : it->second)
                g += (g.empty() ? "" : ", ") + (n == 0 ? std::string("G") : std::to_string(n));
        const std::string time =
            t.climbs ? printed("%.1f", t.climbFrames / kFramesPerSecond / t.climbs) : "–";
        out += printed("| %s | %s | %s | %s | %s | %s |\n", name.c_str(), g.c_str(),
                       share(t.climbed[0], t.entries[0]).c_str(), share(t.climbed[1], t.entries[1]).c_str(),
                       share(t.climbed[0] + t.climbed[1], t.entries[0] + t.entries[1]).c_str(), time.c_str());
    }
    // Per group: the share of entries climbed over its templates.
    out += "\n| group | climbed, all entries of its templates | mean time (s) |\n|---|---|---|\n";
    std::vector<GroupFigure> figures;
    // A template that stands in several groups adds its full figures to each of them, so the group
    // rows can add up to more than the entries played. StagesG, group 0, has no row of its own.
    for (int group = 1; group <= 5; ++group) {
        int e = 0, c = 0, climbs = 0;
        long long frames = 0;
        for (const auto& [name, gs] : groups)
            if (std::find(gs.begin(), gs.end(), group) != gs.end()) {
                const Tally& t = tally[name];
                e += t.entries[0] + t.entries[1];
                c += t.climbed[0] + t.climbed[1];
                climbs += t.climbs;
                frames += t.climbFrames;
            }
        const std::string time = climbs ? printed("%.1f", frames / kFramesPerSecond / climbs) : "–";
        out += printed("| %d | %s | %s |\n", group, share(c, e).c_str(), time.c_str());
        figures.push_back({group, c, e, climbs ? frames / kFramesPerSecond / climbs : 0.0});
    }
    out += "\n";
    std::vector<TemplateFigure> templates;
    // Walking the map gives the templates in name order, which the tie-breaking in the notes
    // relies on.
    for (const auto& [name, t] : tally) {
        TemplateFigure f{name, {}, t.climbed[0] + t.climbed[1], t.entries[0] + t.entries[1]};
        if (auto it = groups.find(name); it != groups.end()) f.groups = it->second;
        templates.push_back(f);
    }
    out += notesFrom(figures, templates, seeds);
    return pageWith(old, hands.on() ? kPlayer : kExact, out);
}

// Sections come out in the fixed order below whatever their order in `old`, and the introduction
// is written anew each time. A section that `old` lacks is skipped, so the first run gives a page
// with one section. Text in `old` outside the three known sections is not carried over, and a
// `heading` that is none of the three puts nothing in.
std::string pageWith(const std::string& old, const std::string& heading, const std::string& section) {
    // The page: both kinds of play and the timing windows, each kept as its last run wrote it, each
    // with its own notes.
    std::string page = "# Stage difficulty, as the bot finds it\n\n";
    page +=
        "Made by `tools/climbbot`, kept current by running it again: each command below rewrites its own "
        "section and keeps the others. A stage counts as climbed when the ball enters the stage above it; "
        "the time is the mean from entering a stage to entering the next, over the climbs. Groups: the "
        "Manager's Stages1 … Stages5, G for StagesG.\n\n";
    for (const char* h : {kPlayer, kExact, kWindowsHeading})
        page += h == heading ? section : sectionOf(old, h);
    return page;
}

} // namespace climbbot
