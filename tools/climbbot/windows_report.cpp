#include "climbbot/windows_report.h"

#include "climbbot/printed.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace climbbot {

const char* const kWindowsHeading = "## Timing windows";

namespace {
std::string placeName(const StagePlace& p) {
    return p.entry + (p.mirrored ? " mirrored" : "");
}

bool has(const std::vector<int>& groups, std::initializer_list<int> any) {
    return std::any_of(groups.begin(), groups.end(),
                       [&](int g) { return std::find(any.begin(), any.end(), g) != any.end(); });
}

struct Narrowest {
    const PlaceWindows* place = nullptr;
    const PressWindow* press = nullptr;
    size_t index = 0;
};

Narrowest narrowest(const StageWindows& s) {
    Narrowest n;
    for (const PlaceWindows& p : s.places)
        for (size_t i = 0; i < p.presses.size(); ++i)
            if (!n.press || p.presses[i].width() < n.press->width()) n = {&p, &p.presses[i], i};
    return n;
}

// The worst a press left out does, and where.
Narrowest worstMiss(const StageWindows& s) {
    Narrowest n;
    for (const PlaceWindows& p : s.places)
        for (size_t i = 0; i < p.presses.size(); ++i)
            if (!n.press || p.presses[i].miss > n.press->miss) n = {&p, &p.presses[i], i};
    return n;
}

std::string widthText(const PressWindow& w, int reach) {
    const bool open = w.earliest <= -reach || w.latest >= reach;
    return printed("%s%d", open ? "≥ " : "", w.width());
}

std::string pressText(const Narrowest& n, int reach) {
    if (!n.press) return "–";
    const PressWindow& w = *n.press;
    return printed("%s, press %zu of %zu at frame %lld, %+d … %+d%s", placeName(n.place->place).c_str(),
                   n.index + 1, n.place->presses.size(), w.press.at, w.earliest, w.latest,
                   w.earliest <= -reach || w.latest >= reach ? " (at the reach)" : "");
}
} // namespace

std::string placeText(const PlaceWindows& p) {
    std::string s =
        printed("%s %d %s %.3f %d %d %s %lld %zu", p.place.stage.c_str(), p.place.mirrored ? 1 : 0,
                p.place.entry.c_str(), p.place.x, p.climbed ? 1 : 0, p.repeatable ? 1 : 0,
                p.end.empty() ? "-" : p.end.c_str(), p.frames, p.presses.size());
    for (const PressWindow& w : p.presses)
        s += printed(" %lld %lld %d %d %d", w.press.at, w.press.until, w.earliest, w.latest,
                     static_cast<int>(w.miss));
    return s + "\n";
}

std::optional<PlaceWindows> placeFromText(const std::string& text) {
    std::istringstream in(text);
    PlaceWindows p;
    int mirrored = 0, climbed = 0, repeatable = 0;
    size_t n = 0;
    if (!(in >> p.place.stage >> mirrored >> p.place.entry >> p.place.x >> climbed >> repeatable >> p.end >>
          p.frames >> n))
        return std::nullopt;
    p.place.mirrored = mirrored != 0;
    p.climbed = climbed != 0;
    p.repeatable = repeatable != 0;
    if (p.end == "-") p.end.clear();
    for (size_t i = 0; i < n; ++i) {
        PressWindow w;
        int miss = 0;
        if (!(in >> w.press.at >> w.press.until >> w.earliest >> w.latest >> miss) || miss < 0 || miss > 2)
            return std::nullopt;
        w.miss = static_cast<Miss>(miss);
        p.presses.push_back(w);
    }
    return p;
}

Floors floorsOf(const std::vector<int>& groups) {
    Floors f;
    if (has(groups, {0, 1, 2, 3})) f.window = 8;
    if (has(groups, {0, 1, 2})) f.missMayKill = false;
    return f;
}

std::vector<std::string> shortfalls(const StageWindows& s) {
    std::vector<std::string> out;
    const Floors f = floorsOf(s.groups);
    for (const PlaceWindows& p : s.places) {
        if (!p.climbed)
            out.push_back("not climbed by the bot from " + placeName(p.place) + " (" + p.end + ")");
        else if (!p.repeatable)
            out.push_back("plays differently again from " + placeName(p.place));
    }
    const Narrowest n = narrowest(s);
    if (n.press && n.press->width() < f.window)
        out.push_back(printed("a window of %d frame%s (under %d): %s", n.press->width(),
                              n.press->width() == 1 ? "" : "s", f.window, pressText(n, 1 << 20).c_str()));
    const Narrowest m = worstMiss(s);
    if (!f.missMayKill && m.press && m.press->miss == Miss::Killed)
        out.push_back(
            printed("a press left out kills: %s, press %zu", placeName(m.place->place).c_str(), m.index + 1));
    return out;
}

std::string windowsSection(const std::vector<StageWindows>& stages, const std::string& command, int reach) {
    std::string out = std::string(kWindowsHeading) + "\n\n";
    out += printed(
        "Each template alone, from each of its entries, mirrored and not: the exact bot climbs it, every "
        "press it makes held a tap (0.1 s) at least, then every press it made is made again up to %d frames "
        "earlier and later (its release moved with it, the key up 2 frames after), and the stage counts as "
        "still climbed when the bot gets through with no more throws from then on than it made from 2 frames "
        "after the press (a press that missed, or came while the ball was elsewhere, costs one more). A "
        "window is "
        "the frames a press may land in (%d at the most, \"≥\" at the reach); \"left out\" is the worst a "
        "press that never comes does. Floors: 8 frames in groups 1 to 3 and G, 5 elsewhere; no death from a "
        "press left out in groups 1, 2 and G.\n\n",
        reach, 2 * reach + 1);
    out += "```\n" + command + "\n```\n\n";
    out += "| template | groups | narrowest window (frames) | where | left out | floors |\n";
    out += "|---|---|---|---|---|---|\n";
    std::vector<std::string> under;
    for (const StageWindows& s : stages) {
        std::string g;
        for (int n : s.groups)
            g += (g.empty() ? "" : ", ") + (n == 0 ? std::string("G") : std::to_string(n));
        const Narrowest n = narrowest(s), m = worstMiss(s);
        std::string miss = m.press ? missName(m.press->miss) : "–";
        if (m.press && m.press->miss != Miss::Harmless)
            miss += printed(" (%s, press %zu)", placeName(m.place->place).c_str(), m.index + 1);
        const std::vector<std::string> falls = shortfalls(s);
        std::string verdict = falls.empty() ? "kept" : "";
        for (const std::string& f : falls)
            verdict += (verdict.empty() ? "" : "; ") + f;
        if (!falls.empty()) under.push_back(s.stage + ": " + verdict);
        out += printed("| %s | %s | %s | %s | %s | %s |\n", s.stage.c_str(), g.c_str(),
                       n.press ? widthText(*n.press, reach).c_str() : "–", pressText(n, reach).c_str(),
                       miss.c_str(), falls.empty() ? "kept" : "**under**");
    }
    out += "\n### Under the floors\n\nWritten by the bot from the table above.\n\n";
    if (under.empty()) out += "- none: every template keeps its groups' floors.\n";
    for (const std::string& u : under)
        out += "- " + u + "\n";
    return out + "\n";
}

} // namespace climbbot
