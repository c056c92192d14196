#pragma once
// A named animation state: its keyframe tracks, how fast it plays and where it stands.

#include "engine/anim/track.h"

#include <string>
#include <vector>

namespace engine {

struct AnimState {
    std::string name;
    std::vector<AnimTrack> tracks;
    float speed = 1.0f;         // playback speed; 0 holds the state where it is, negative plays back
    bool loop = false;          // a looping state starts over at its end; otherwise it holds there
    std::string speedParameter; // a float parameter the speed is multiplied by ("" for none)
    double time = 0.0;          // seconds played (not wrapped; sampling wraps or clamps it)

    // The longest track's last key, in seconds.
    float length() const;
    // Time as a fraction of the length (1 = one play through).
    float normalizedTime() const;
    void setNormalizedTime(float t) { time = static_cast<double>(t) * length(); }
    // The time the tracks are sampled at: wrapped when looping, else clamped to [0, length].
    float sampleTime() const;
    // A state that does not loop has run to its end (or, played backwards, to its start).
    bool finished(float playingSpeed) const;
};

} // namespace engine
