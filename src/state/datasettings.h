#pragma once
// The settings record: audio levels, light, frame rate and the automatic mode. A record made with no
// source is the first-run record.

#include <cstdint>

namespace lc {

struct Datasettings {
    float soundvolume = -8.0f; // sound-effects level in decibels (mixer parameter "Sounds")
    float musicvolume = -8.0f; // music level in decibels (mixer parameter "Musics")
    float light = 0.5f;        // the picture's brightness, 0 to 1; 0.5 is the picture as made
    std::int32_t frame = 1;    // 0: 30 frames per second, 1: 60, 2: the platform's default rate
    bool automode = true;      // the automatic mode of the activation radius

    bool operator==(const Datasettings&) const = default;
};

// The drawing brightness for a `light` of the record: 0.5 draws the picture as made, 0 at 0.6 of
// its light, 1 at 1.4; values outside 0 to 1 (an old or edited file) are held to them.
inline float pictureBrightness(float light) {
    const float l = light < 0.0f ? 0.0f : (light > 1.0f ? 1.0f : light);
    return 0.6f + 0.8f * l;
}

} // namespace lc
