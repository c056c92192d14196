#pragma once
// The settings record: audio levels, light, frame rate and the automatic mode. A record made with no
// source is the first-run record.

#include <cstdint>

namespace lc {

struct Datasettings {
    float soundvolume = -8.0f; // sound-effects level in decibels (mixer parameter "Sounds")
    float musicvolume = -8.0f; // music level in decibels (mixer parameter "Musics")
    float light = 0.5f;        // light level; kept with the record, read by no operation
    std::int32_t frame = 1;    // 0: 30 frames per second, 1: 60, 2: the platform's default rate
    bool automode = true;      // the automatic mode of the activation radius

    bool operator==(const Datasettings&) const = default;
};

} // namespace lc
