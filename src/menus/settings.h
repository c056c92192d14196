#pragma once
// settings: the settings panel of the hub and of a run's pause panel. Music and sound levels go to
// the mixer in decibels, the frame-rate choice to the device, the automatic thruster mode to the
// running ball's activation radius; every change is saved at once to the settings record.

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"
#include "state/comforts.h"
#include "state/datasettings.h"
#include "state/game_context.h"

#include <cstdint>

namespace gadgets {
class Ballheat;
}

namespace lc {

class settings : public engine::Behaviour {
public:
    explicit settings(GameContext context = {});

    float music = -8.0f;           // music level, dB
    float sound = -8.0f;           // sound-effects level, dB
    float light = 0.5f;            // the picture's brightness, 0 to 1 (0.5: as made)
    std::int32_t frame = 1;        // 0: 30 frames a second, 1: 60, 2: the platform's rate
    bool automode = true;          // automatic thruster mode
    engine::Ref<engine::Slider> M; // music slider (linear level)
    engine::Ref<engine::Slider> S; // sound slider (linear level)
    engine::Ref<engine::Slider> L; // light slider (0 to 1)
    engine::Ref<engine::Dropdown> F;
    engine::Ref<engine::Toggle> Autotoggle;
    AudioLevels* mixer = nullptr;        // "Musics" and "Sounds"
    engine::Ref<engine::Image> ison;     // sound icon
    engine::Ref<engine::Image> imusique; // music icon
    engine::SpriteHandle mutesson, sson;
    engine::SpriteHandle mutesmusique, smusique;
    engine::Ref<gadgets::Ballheat> heatauto; // the running ball's activation radius; none in the hub
    bool ingame = true;                      // loads itself when it starts
    // The comforts, saved beside the settings record.
    engine::Ref<engine::Toggle> Taptoggle;   // tap to turn the hold on and off
    engine::Ref<engine::Toggle> Calmtoggle;  // reduced motion
    engine::Ref<engine::Toggle> Shapetoggle; // ruby shapes
    engine::Ref<engine::Toggle> Buzztoggle;  // the phone buzzes at a launch and a death

    void start() override;

    // Reads the settings record into the panel and its controls, then makes the panel live.
    void load();
    void Getting(bool menu);
    void Goback(bool menu);
    void Sound(float volume);
    void Music(float volume);
    void Light(float volume);
    void muteSound(bool mute);
    void muteMusic(bool mute);
    void Automode(bool on);
    void Frame(std::int32_t fr);
    void Language(std::int32_t lang);
    void Taphold(bool on);
    void Reducedmotion(bool on);
    void Rubyshapes(bool on);
    void Vibration(bool on);

    // The comforts the panel shows: the app's, else those of the file.
    const Comforts& comforts() const { return comforts_ ? *comforts_ : ownComforts_; }

    bool isReady() const { return ready; }

    // A slider's linear level in decibels; 0 and below give the mixer's silence floor.
    static float decibels(float level);
    // The level at or below which a slider counts as muted.
    static constexpr float kMuted = 0.001f;

private:
    void save() const;
    // Changes one comfort, applies it at once and saves the comforts file.
    void setComfort(bool Comforts::*which, bool on);

    GameContext context_;
    engine::Ref<engine::ControlGroup> canvas; // taken by load()
    bool ready = false;                       // set at the end of load(); until then changes are ignored
    Comforts* comforts_ = nullptr;            // the app's, shared with the running game
    Comforts ownComforts_;                    // without the app: read from the file
};

// The settings record a save of this panel writes.
Datasettings toDatasettings(const settings& options);

} // namespace lc
