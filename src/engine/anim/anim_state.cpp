/*
 * Derives length, sampling time and end of play from the tracks and the unwrapped time,
 * recomputing the length on each call.
 */
#include "engine/anim/anim_state.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimState::length() const {
    float len = 0.0f;
    for (const AnimTrack& t : tracks)
        len = std::max(len, t.length());
    return len;
}

float AnimState::normalizedTime() const {
    const float len = length();
    return len > 0.0f ? static_cast<float>(time / len) : 0.0f;
}

float AnimState::sampleTime() const {
    const double len = length();
    if (len <= 0.0) return 0.0f;
    if (loop) {
        // fmod keeps the sign of time: at -0.5 with length 2 it gives -0.5, which the shift turns
        // into 1.5.
        double t = std::fmod(time, len);
        return static_cast<float>(t < 0.0 ? t + len : t);
    }
    return static_cast<float>(std::clamp(time, 0.0, len));
}

bool AnimState::finished(float playingSpeed) const {
    if (loop) return false;
    return playingSpeed >= 0.0f ? time >= length() : time <= 0.0;
}

} // namespace engine
