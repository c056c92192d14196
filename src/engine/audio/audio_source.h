#pragma once
// A sound source on an entity: plays its clip once or looping, at its volume times its mixer
// group's gain ("Sounds" for effects, "Musics" for music). It keeps time itself, so it knows
// whether it is playing with or without a sound device, and headless runs repeat exactly. Hiding
// the entity or disabling the source stops it.

#include "engine/component.h"
#include "engine/frame_advanced.h"
#include "engine/resources.h"

#include <cstdint>
#include <string>

namespace engine {

class AudioSource : public Component, public FrameAdvanced {
public:
    ClipHandle clip;              // null plays nothing
    bool loop = false;            // start over at the end until stopped
    float volume = 1.0f;          // 0..1, times the group's gain
    std::string group = "Sounds"; // the mixer group: "Sounds" or "Musics"
    bool playOnAwake = false;     // starts playing when it first becomes active

    // Starts the clip from its beginning (again, if it was playing).
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    double time() const { return time_; }

    void advance(const Time& time) override;
    void activated() override;
    void deactivated() override { stop(); }
    void removing() override { stop(); }

private:
    float gain() const;

    bool playing_ = false;
    bool awoken_ = false;
    double time_ = 0.0;
    double length_ = 0.0;
    std::uint64_t voice_ = 0;
    std::uint64_t device_ = 0; // the device count when the voice was started
};

} // namespace engine
