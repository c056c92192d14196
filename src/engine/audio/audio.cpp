#include "engine/audio/audio.h"

#include "core/log.h"
#include "engine/audio/clip_length.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr int kChannels = 32;

struct ClipData {
    double seconds = -1.0;      // negative: the file cannot be read
    Mix_Chunk* chunk = nullptr; // with a device only
};

struct State {
    AudioMixer mixer;
    bool device = false;
    std::uint64_t devices = 0; // devices opened so far
    bool reportedNoDevice = false;
    std::map<std::filesystem::path::string_type, ClipData> clips;                // by file
    std::vector<std::uint64_t> owner = std::vector<std::uint64_t>(kChannels, 0); // voice per channel
    std::uint64_t nextVoice = 1;
};

State& state() {
    static State s;
    return s;
}

void freeChunks() {
    for (auto& [file, data] : state().clips)
        if (data.chunk) {
            Mix_FreeChunk(data.chunk);
            data.chunk = nullptr;
        }
}

int volumeOf(float gain) {
    return std::clamp(static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

int channelOf(std::uint64_t voice) {
    if (voice == 0) return -1;
    auto& owner = state().owner;
    auto it = std::find(owner.begin(), owner.end(), voice);
    return it == owner.end() ? -1 : static_cast<int>(it - owner.begin());
}

ClipData& data(const Clip& clip) {
    auto& s = state();
    // Looked up by the path's own string: a sound played every few frames makes no copy of it.
    const auto& key = clip.file.native();
    if (auto it = s.clips.find(key); it != s.clips.end()) return it->second;
    ClipData& d = s.clips[key];
    // Read the file even without a device: its length keeps headless sources in step, and a
    // corrupt file is an error wherever the game runs.
    std::string error;
    const double seconds = clipSeconds(key, error);
    if (seconds < 0) {
        core::log::error("Cannot read the sound " + key + ": " + error);
        return d;
    }
    d.seconds = seconds;
    if (s.device) {
        d.chunk = Mix_LoadWAV(key.c_str());
        if (!d.chunk) core::log::error("Cannot play the sound " + key + ": " + Mix_GetError());
    }
    return d;
}

} // namespace

bool Audio::openDevice() {
    auto& s = state();
    if (s.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (!s.reportedNoDevice)
            core::log::warning(std::string("No sound device, playing silent: ") + SDL_GetError());
        s.reportedNoDevice = true;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    s.device = true;
    ++s.devices;
    s.clips.clear(); // clips read without a device get their samples on next use
    return true;
}

void Audio::closeDevice() {
    auto& s = state();
    if (!s.device) return;
    Mix_HaltChannel(-1);
    freeChunks();
    s.clips.clear();
    std::fill(s.owner.begin(), s.owner.end(), 0);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = false;
}

bool Audio::hasDevice() {
    return state().device;
}

std::uint64_t Audio::deviceCount() {
    return state().devices;
}

AudioMixer& Audio::mixer() {
    return state().mixer;
}

double Audio::length(const Clip& clip) {
    return data(clip).seconds;
}

void Audio::preload(const Clip& clip) {
    data(clip);
}

std::uint64_t Audio::start(const Clip& clip, bool loop, float gain) {
    auto& s = state();
    ClipData& d = data(clip);
    if (!s.device || !d.chunk) return 0;
    const int channel = Mix_PlayChannel(-1, d.chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0; // every channel busy: this sound is dropped
    Mix_Volume(channel, volumeOf(gain));
    const std::uint64_t voice = s.nextVoice++;
    s.owner[static_cast<size_t>(channel)] = voice;
    return voice;
}

void Audio::stop(std::uint64_t voice) {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    state().owner[static_cast<size_t>(channel)] = 0;
    if (state().device) Mix_HaltChannel(channel);
}

void Audio::setGain(std::uint64_t voice, float gain) {
    const int channel = channelOf(voice);
    if (channel >= 0 && state().device) Mix_Volume(channel, volumeOf(gain));
}

void Audio::reset() {
    auto& s = state();
    if (s.device) Mix_HaltChannel(-1);
    freeChunks();
    s.clips.clear();
    std::fill(s.owner.begin(), s.owner.end(), 0);
    s.mixer = AudioMixer();
}

} // namespace engine
