#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioSource::gain() const {
    return std::clamp(volume, 0.0f, 1.0f) * Audio::mixer().gain(group);
}

void AudioSource::play() {
    stop();
    if (!clip) return; // a missing clip was reported when the content named it
    length_ = Audio::length(*clip);
    if (length_ < 0.0) return; // unreadable: reported once by the audio system
    playing_ = true;
    time_ = 0.0;
    voice_ = Audio::start(*clip, loop, gain());
    device_ = Audio::deviceCount();
}

void AudioSource::stop() {
    if (voice_) Audio::stop(voice_);
    voice_ = 0;
    playing_ = false;
}

void AudioSource::activated() {
    // The clip is read as its source comes into the scene, not at its first play in the middle of
    // a climb.
    if (clip) Audio::length(*clip);
    if (playOnAwake && !awoken_) {
        awoken_ = true;
        play();
    }
}

void AudioSource::advance(const Time& t) {
    if (!playing_) return;
    // Sound plays in real time, whatever the game's time scale.
    time_ += t.unscaledDeltaTime();
    if (time_ >= length_) {
        if (loop && length_ > 0.0) {
            time_ = std::fmod(time_, length_);
        } else {
            // The game's frames come in bursts after a slow picture, faster than the device
            // plays: the voice is let go, not stopped, and ends with its clip.
            voice_ = 0;
            playing_ = false;
            time_ = length_;
            return;
        }
    }
    // A loop that started before the sound device opened (music playing on awake while the
    // window was still being made) is heard from the device's first frame on. A one-shot is
    // left silent rather than heard late.
    if (loop && clip && Audio::hasDevice() && device_ != Audio::deviceCount()) {
        if (voice_) Audio::stop(voice_);
        voice_ = Audio::start(*clip, true, gain());
        device_ = Audio::deviceCount();
    }
    if (voice_) Audio::setGain(voice_, gain());
}

} // namespace engine
