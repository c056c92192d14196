#pragma once
// Finding a hold pattern that climbs a stage: the pattern grows one hold or release at a time; each
// round tries random next changes (with random timing) and keeps the one whose trials, mirrored and
// not, get highest. Every draw comes from one seeded generator, so a search repeats exactly.

#include "proofsearch/trial.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace proof {

struct Change {
    long long frame; // from this frame on
    bool hold;
};

struct SearchConfig {
    std::uint64_t seed = 7;
    int rounds = 40;         // changes tried in turn
    int tries = 24;          // candidates per round
    long long horizon = 300; // frames a candidate runs past its last change
    int longestWait = 100;   // frames between two changes, at the most (a slow spinner needs more)
    long long maxFrames = 3600;
};

struct Found {
    bool climbed = false;
    std::vector<Change> changes;
    long long frames = 0; // the later of the two climbs, or the last frame tried
    float score = 0.0f;
};

// The score of a pattern: the worse of its mirrored and unmirrored trials.
float scorePattern(const TrialSetup& setup, const std::vector<Change>& changes, long long frames,
                   long long* climbFrame = nullptr);

Found search(const TrialSetup& setup, const SearchConfig& config);

// The script a proof file holds: one line per change, then one closing line at the last frame.
std::string scriptText(const std::string& stage, const std::vector<Change>& changes, long long frames);

} // namespace proof
