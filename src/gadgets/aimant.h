#pragma once
// aimant: a magnet. While the hold lasts and it lies in the ball's activation radius it pulls the
// ball toward itself by a fixed step of velocity, glows red and sends out waves; a breakable magnet
// lets the ball fly into it while it pulls and bursts when the ball gets there.

#include "climb/ball.h"
#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/effects/particle_system.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "gadgets/active_glow.h"

namespace gadgets {

class aimant : public engine::Behaviour {
public:
    // Template settings.
    engine::Ref<engine::ParticleSystem> wave;     // played while the magnet pulls
    engine::Ref<engine::ParticleSystem> destruct; // played when a breakable magnet bursts
    engine::SpriteHandle destructskin;            // the look of a breakable magnet
    bool breakable = false;                       // the ball can burst it
    climb::Lifeflag alive{this};                  // cleared when the magnet bursts
    engine::Ref<engine::Entity> c;                // an extra piece, removed at the burst
    engine::Ref<engine::SpriteRenderer> ai;       // tinted while the magnet pulls
    engine::Ref<engine::AudioSource> hum;         // ours: sounds with each new wave (none: silent)
    engine::Ref<engine::AudioSource> burstsound;  // ours: sounds at the burst (none: silent)
    engine::Ref<engine::Entity> glow;             // ours: shown while it pulls (none: no glow)

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void frame(float dt) override { lit_.frame(glow, dt); }

    // One physics step of the hold (attract) or of its absence, from the activation radius.
    void Attract(engine::Entity& ball, bool attract);

    bool attracting() const { return attracting_; }

private:
    bool attracting_ = false;
    ActiveGlow lit_;
};

} // namespace gadgets
