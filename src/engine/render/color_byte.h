#pragma once
// A colour channel from 0..1 to the byte SDL takes, rounded to nearest.

#include <SDL_stdinc.h>
#include <algorithm>
#include <cmath>

namespace engine {

inline Uint8 channelByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace engine
