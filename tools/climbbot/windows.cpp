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

// Whether the stage is climbed.
bool climbsWith(StageTrial& t, const StagePlace& place, const Replay& r) {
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
        t.step(force);
    }
    return t.climbed() && !t.dead() && within();
}

} // namespace

PlaceWindows measurePlace(StageTrial& t, const StagePlace& place, const WindowRules& rules) {
    PlaceWindows out;
    out.place = place;
    // The bot climbs with a person's shortest press: a one-frame press may fall between two physics
    // steps (50 a second under 60 frames) and do nothing, which no finger does, and the route it
    // takes so is the route every trial replays.
    t.setTap(rules.tap);
    std::vector<bool> keys;
    std::vector<int> thrown; // the launches so far, frame by frame, as the bot plays
    t.begin(place);
    // The ball rests on the entry a moment first, so that even the first press may come earlier.
    while (t.frame() < rules.climbLimit && !t.climbed() && !t.dead()) {
        thrown.push_back(t.launches());
        keys.push_back(t.frame() < rules.settle ? t.step(false) : t.step());
    }
    thrown.push_back(t.launches());
    out.frames = t.frame();
    out.climbed = t.climbed() && !t.dead();
    if (!out.climbed) {
        out.end = t.fell() ? "fell" : t.dead() ? "dead" : "timeout";
        return out;
    }
    out.throws = t.launches();
    // The game must play the same keys the same way, or no shift says anything.
    {
        const Replay same{keys, out.frames, out.frames, {}, out.throws, out.frames + rules.slack};
        out.repeatable = climbsWith(t, place, same) && t.frame() == out.frames && t.launches() == out.throws;
        if (!out.repeatable) return out;
    }
    const std::vector<Press> presses = pressesOf(keys);
    const long long limit = out.frames + rules.slack;
    for (size_t i = 0; i < presses.size(); ++i) {
        const Press p = presses[i];
        // The throws the bot made itself after this press, counted from a moment after its release:
        // a throw the press itself makes may leave the thruster a frame or two after the key is up.
        // The key stays up no longer than the bot left it before its next press.
        const long long rest =
            std::min(rules.letGo, i + 1 < presses.size() ? presses[i + 1].at - p.until : rules.letGo);
        const long long counted = std::min(p.until + rest, out.frames);
        const int after = out.throws - thrown[static_cast<size_t>(counted)];
        PressWindow w;
        w.press = p;
        auto moved = [&](int by) {
            if (p.at + by < 1) return false;
            // The key stays up until a moment after the later of the two releases: the bot, which
            // decided the press as made, would otherwise finish it itself after an earlier one, and
            // make a press that did nothing good by pressing again at once (that throw counts as one
            // more when it comes later).
            const Replay r{keys,
                           std::min(p.at, p.at + by),
                           std::max(p.until, p.until + by) + rest,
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
