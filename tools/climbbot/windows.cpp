#include "climbbot/windows.h"

#include <algorithm>

namespace climbbot {

std::vector<Press> pressesOf(const std::vector<bool>& keys) {
    std::vector<Press> out;
    for (size_t f = 0; f < keys.size(); ++f) {
        if (!keys[f]) continue;
        if (f == 0 || !keys[f - 1]) out.push_back({static_cast<long long>(f), 0});
        out.back().until = static_cast<long long>(f) + 1;
    }
    return out;
}

const char* missName(Miss m) {
    switch (m) {
    case Miss::Lost:
        return "falls out";
    case Miss::Killed:
        return "dies";
    default:
        return "harmless";
    }
}

void windowOf(const std::function<bool(int)>& climbs, int reach, int& earliest, int& latest) {
    latest = 0;
    while (latest < reach && climbs(latest + 1))
        ++latest;
    earliest = 0;
    while (earliest > -reach && climbs(earliest - 1))
        --earliest;
}

namespace {

// The bot's recorded key before `from`, as given in between, and its own from `to` on; a climb
// counts when the ball left thrusters from `to` on no more than `throws` times: a press that
// missed, or came while the ball was not there, costs a throw more.
struct Replay {
    const std::vector<bool>& keys;
    long long from = 0, to = 0;
    std::function<bool(long long)> given;
    int throws = 1 << 20;
    long long limit = 0;
};

// Whether the stage is climbed; `thrown`, when given, gets the launches so far at every frame.
bool climbsWith(StageTrial& t, const StagePlace& place, const Replay& r, std::vector<int>* thrown = nullptr) {
    t.begin(place);
    int before = 0;
    auto within = [&] { return t.frame() <= r.to || t.launches() - before <= r.throws; };
    while (t.frame() < r.limit && !t.climbed() && !t.dead() && within()) {
        const long long f = t.frame();
        if (f == r.to) before = t.launches();
        std::optional<bool> force;
        if (f < r.from)
            force = f < static_cast<long long>(r.keys.size()) && r.keys[static_cast<size_t>(f)];
        else if (f < r.to)
            force = r.given(f);
        if (thrown) thrown->push_back(t.launches());
        t.step(force);
    }
    if (thrown) thrown->push_back(t.launches());
    return t.climbed() && !t.dead() && within();
}

} // namespace

PlaceWindows measurePlace(StageTrial& t, const StagePlace& place, const WindowRules& rules) {
    PlaceWindows out;
    out.place = place;
    std::vector<bool> keys;
    std::vector<int> thrown; // the launches so far, frame by frame, as the keys play
    t.begin(place);
    // The ball rests on the entry a moment first, so that even the first press may come earlier.
    while (t.frame() < rules.climbLimit && !t.climbed() && !t.dead())
        keys.push_back(t.frame() < rules.settle ? t.step(false) : t.step());
    out.frames = t.frame();
    out.climbed = t.climbed() && !t.dead();
    if (!out.climbed) {
        out.end = t.fell() ? "fell" : t.dead() ? "dead" : "timeout";
        return out;
    }
    // The exact bot lets go as soon as the throw is seen; a person's press lasts a tap at least
    // (and a press shorter than a physics step may fall between two and do nothing).
    {
        std::vector<bool> tapped = keys;
        const std::vector<Press> raw = pressesOf(keys);
        for (size_t i = 0; i < raw.size(); ++i) {
            const long long next =
                i + 1 < raw.size() ? raw[i + 1].at - 1 : static_cast<long long>(keys.size());
            for (long long f = raw[i].until; f < std::min(raw[i].at + rules.tap, next); ++f)
                tapped[static_cast<size_t>(f)] = true;
        }
        // The game must play the same keys the same way, or no shift says anything (a stage whose
        // tapped presses fail is measured with the bot's own).
        const int throws = t.launches();
        const Replay same{tapped, out.frames + rules.slack, 0, {}, throws, out.frames + rules.slack};
        if (climbsWith(t, place, same, &thrown)) {
            keys = tapped;
            out.frames = t.frame();
        } else {
            thrown.clear();
            const Replay again{keys, out.frames + rules.slack, 0, {}, throws, out.frames + rules.slack};
            out.repeatable = climbsWith(t, place, again, &thrown);
            if (!out.repeatable) return out;
            out.frames = t.frame();
        }
        out.throws = t.launches();
        keys.resize(static_cast<size_t>(out.frames), false);
    }
    const std::vector<Press> presses = pressesOf(keys);
    const long long limit = out.frames + rules.slack;
    for (size_t i = 0; i < presses.size(); ++i) {
        const Press p = presses[i];
        // The throws the bot made itself after this press, as it played.
        const int after = out.throws - thrown[static_cast<size_t>(std::min<long long>(p.until, out.frames))];
        PressWindow w;
        w.press = p;
        auto moved = [&](int by) {
            if (p.at + by < 1) return false;
            const Replay r{keys,
                           std::min(p.at, p.at + by),
                           std::max(p.until, p.until + by),
                           [&](long long f) { return f >= p.at + by && f < p.until + by; },
                           after,
                           limit + std::max(by, 0)};
            return climbsWith(t, place, r);
        };
        windowOf(moved, rules.reach, w.earliest, w.latest);
        // Left out: no key from the press on, the ball watched a while after its release would have come.
        t.begin(place);
        while (t.frame() < p.until + rules.missWatch && !t.dead() && !t.climbed()) {
            const long long f = t.frame();
            t.step(f < p.at && keys[static_cast<size_t>(f)]);
        }
        w.miss = !t.alive() ? Miss::Killed : t.fell() ? Miss::Lost : Miss::Harmless;
        out.presses.push_back(w);
    }
    return out;
}

} // namespace climbbot
