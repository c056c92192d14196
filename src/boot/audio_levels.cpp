#include "boot/audio_levels.h"

#include "engine/audio/audio.h"

namespace lc {

void MixerAudioLevels::SetFloat(const std::string& name, float decibels) {
    engine::Audio::mixer().setFloat(name, decibels);
}

} // namespace lc
