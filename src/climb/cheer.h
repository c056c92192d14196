#pragma once
// Cheer: the flourish when the player earns something (a new record, a revive, a purchase). Shows
// a banner for a moment, plays its animation, a burst and a sound; with reduced motion on the
// animation is the gentle one (a fade, no bounce), and the engine already thins the burst.

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/effects/particle_system.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace climb {

class Cheer : public engine::Behaviour {
public:
    // Template settings.
    engine::Ref<engine::Entity> banner;        // shown while the cheer lasts (none: no banner)
    engine::Ref<engine::Animator> anim;        // plays "cheer", or "gentle" with reduced motion
    engine::Ref<engine::ParticleSystem> burst; // played at each cheer
    engine::Ref<engine::Entity> at;            // the burst goes off where this is (none: where it stands)
    engine::Ref<engine::AudioSource> sound;    // played at each cheer
    float hold = 1.6f;                         // seconds the banner stays
    bool once = false;                         // only the first cheer of the scene plays

    // State.
    int cheers = 0; // how many cheers played

    void start() override;
    // The flourish; a second one while the banner shows starts it again.
    void Celebrate();

    static constexpr const char* kLively = "cheer";
    static constexpr const char* kGentle = "gentle";

private:
    engine::Sequence hideLater(int which);
};

} // namespace climb
