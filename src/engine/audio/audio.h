#pragma once
// The sound system: one per process, like the device's audio. It owns the mixer and, when the
// window opens one, the SDL_mixer device. Without a device (headless runs, tests) it is silent but
// everything else works the same: clips are still read (so a corrupt file is still reported) and
// sources keep their state.

#include "engine/audio/mixer.h"
#include "engine/resources.h"

#include <cstdint>

namespace engine {

class Audio {
public:
    // Opens the sound device; false (logged once) when there is none, and the game plays silent.
    static bool openDevice();
    static void closeDevice();
    static bool hasDevice();
    // Counts the devices opened so far: a source that started under another count (or with none)
    // has no voice on this device.
    static std::uint64_t deviceCount();

    static AudioMixer& mixer();

    // The clip's length in seconds, reading it on first use; a negative length when it cannot be
    // read (an error naming the file, logged once).
    static double length(const Clip& clip);
    // Reads the clip now, so that its first play in the middle of a climb waits on no disk.
    static void preload(const Clip& clip);

    // Starts a voice of the clip at a linear gain; 0 when nothing plays (no device, a bad clip or
    // no free channel). Voices are ended and re-gained by their number.
    static std::uint64_t start(const Clip& clip, bool loop, float gain);
    static void stop(std::uint64_t voice);
    static void setGain(std::uint64_t voice, float gain);

    // Forgets every clip read and resets the mixer to 0 dB (tests).
    static void reset();
};

} // namespace engine
