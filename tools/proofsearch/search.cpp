#include "proofsearch/search.h"

#include "core/random.h"

#include <algorithm>

namespace proof {

namespace {

bool holdAt(const std::vector<Change>& changes, long long frame) {
    bool h = false;
    for (const auto& c : changes) {
        if (c.frame > frame) break;
        h = c.hold;
    }
    return h;
}

// One side: climbed scores above 1 (sooner is better), otherwise the best height fraction.
float scoreOne(const TrialSetup& setup, const std::vector<Change>& changes, long long frames, long long& at) {
    Trial t(setup);
    while (t.frames() < frames && !t.climbed() && !t.dead())
        t.step(holdAt(changes, t.frames() + 1));
    at = t.frames();
    if (t.climbed()) return 2.0f - static_cast<float>(t.frames()) / 1e5f;
    return t.best();
}

} // namespace

float scorePattern(const TrialSetup& setup, const std::vector<Change>& changes, long long frames,
                   long long* climbFrame) {
    TrialSetup mirrored = setup;
    mirrored.mirrored = true;
    TrialSetup plain = setup;
    plain.mirrored = false;
    long long a = 0, b = 0;
    const float s = std::min(scoreOne(plain, changes, frames, a), scoreOne(mirrored, changes, frames, b));
    if (climbFrame) *climbFrame = std::max(a, b);
    return s;
}

Found search(const TrialSetup& setup, const SearchConfig& config) {
    core::Random random(config.seed);
    Found found;
    long long last = 0; // frame of the last committed change
    bool held = false;
    auto horizonOf = [&](const std::vector<Change>& c) {
        return std::min(config.maxFrames, (c.empty() ? 0 : c.back().frame) + config.horizon);
    };
    found.score = scorePattern(setup, found.changes, horizonOf(found.changes), &found.frames);
    for (int round = 0; round < config.rounds && found.score < 1.5f; ++round) {
        std::vector<Change> bestCandidate;
        float bestScore = -1.0f;
        long long bestFrames = 0;
        for (int i = 0; i < config.tries; ++i) {
            std::vector<Change> c = found.changes;
            long long f = last;
            bool h = held;
            const int n = random.range(1, 4);
            for (int k = 0; k < n; ++k) {
                f += random.range(3, config.longestWait);
                h = !h;
                c.push_back({f, h});
            }
            long long at = 0;
            const float s = scorePattern(setup, c, horizonOf(c), &at);
            if (s > bestScore) {
                bestScore = s;
                bestCandidate = std::move(c);
                bestFrames = at;
            }
        }
        if (bestScore >= 1.5f) {
            found.changes = bestCandidate;
            found.score = bestScore;
            found.frames = bestFrames;
            break;
        }
        // Keep only the first new change: the rest was one guess among many.
        const Change next = bestCandidate[found.changes.size()];
        found.changes.push_back(next);
        last = next.frame;
        held = next.hold;
        found.score = scorePattern(setup, found.changes, horizonOf(found.changes), &found.frames);
    }
    found.climbed = found.score >= 1.5f;
    // Changes after the climb are not needed.
    while (!found.changes.empty() && found.changes.back().frame > found.frames)
        found.changes.pop_back();
    return found;
}

std::string scriptText(const std::string& stage, const std::vector<Change>& changes, long long frames) {
    std::string s =
        "# Climb proof of " + stage + ": FRAME POINTER SPACE, each change holding until the next.\n";
    s += "# Written by proofsearch; the last line marks how many frames the climb may take.\n";
    s += holdAt(changes, 1) ? "1 1 0\n" : "1 0 0\n";
    for (const auto& c : changes)
        if (c.frame > 1) s += std::to_string(c.frame) + (c.hold ? " 1 0\n" : " 0 0\n");
    s += std::to_string(frames + 30) + " 0 0\n";
    return s;
}

} // namespace proof
