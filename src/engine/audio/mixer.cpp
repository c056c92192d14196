#include "engine/audio/mixer.h"

#include "core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() : levels_{{"Musics", 0.0f}, {"Sounds", 0.0f}} {}

bool AudioMixer::setFloat(std::string_view name, float decibels) {
    auto it = levels_.find(name);
    if (it == levels_.end()) {
        core::log::warning("The audio mixer has no parameter '" + std::string(name) + "'");
        return false;
    }
    it->second = std::isnan(decibels) ? kSilentDb : std::clamp(decibels, kSilentDb, kLoudestDb);
    return true;
}

bool AudioMixer::getFloat(std::string_view name, float& out) const {
    auto it = levels_.find(name);
    if (it == levels_.end()) return false;
    out = it->second;
    return true;
}

float AudioMixer::gain(std::string_view group) const {
    auto it = levels_.find(group);
    return it == levels_.end() ? 1.0f : gainOf(it->second);
}

float AudioMixer::gainOf(float decibels) {
    if (!(decibels > kSilentDb)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace engine
