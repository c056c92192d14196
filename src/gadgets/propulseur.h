#pragma once
// propulseur: a thruster. It catches the ball that touches it, holds it at its centre while it spins
// or swings, and throws it along its up direction when the player fires.

#include "climb/launcher.h"
#include "core/vec.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/effects/particle_system.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/sequence.h"

#include <cstdint>
#include <vector>

namespace gadgets {

class propulseur : public engine::Behaviour, public climb::Launcher {
public:
    // Template settings.
    float power = 20.0f;                 // launch speed, units per second
    bool rot = false;                    // spin mode: turns continuously
    bool rotplus = false;                // swing mode: swings from preset angle to preset angle
    std::vector<float> rots{0.0f, 0.0f}; // the preset angles of the swing, degrees
    float speed = 1.0f;                  // spin: 180 degrees per second per unit; swing: progress per second
    float interval = 0.5f;               // pause at each preset angle, seconds
    bool trigger = true;                 // the swing is released; false waits for the first catch
    core::Vec3 decal{};                  // camera view-target offset while holding (x mirrored)
    float size = 0.0f;                   // extra camera zoom while holding
    engine::Ref<engine::Entity> line;    // the aiming line, shown while holding
    engine::Ref<engine::ParticleSystem> part;    // played at launch
    engine::Ref<engine::AudioSource> audios;     // plays a launch sound
    std::vector<engine::ClipHandle> allclip;     // the launch sounds, at least three
    engine::Ref<engine::AudioSource> catchsound; // plays at every catch (none: a silent catch)

    // State.
    engine::Ref<engine::Animator> anim; // the entity's animator ("loading", "shooting")
    float scaled = 1.0f;                // world scale along x, read at start
    engine::Ref<engine::Entity> loaded; // the entity last caught (the ball)
    bool load = false;                  // holding the ball, until the launch or its leaving
    std::int32_t currentrot = 0;        // index of the angle being swung to
    float _startPosition = 0.0f;        // angles at the start and end of the swing, degrees
    float _endPosition = 0.0f;
    bool lerping = false; // a swing is under way, or due as soon as the thruster is released
    float T = 0.0f;       // progress of the swing, 0 to 1

    void start() override;
    void frame(float dt) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // The revive's launcher turns continuously.
    void setTurning() override;
    // Starts the swing towards angle goal.
    void StartLerping(std::int32_t goal);
    // The launch; fires only with a caught ball and auto true.
    void shoot(bool auto_);

    // The body's picture for each kind, so a still frame tells a still, a spinning, a swinging and a
    // rail-riding thruster apart.
    static constexpr const char* kStillLook = "Gadgets/thruster";
    static constexpr const char* kSpinLook = "Gadgets/thrusterspin";
    static constexpr const char* kSwingLook = "Gadgets/thrusterswing";
    static constexpr const char* kRailLook = "Gadgets/thrusterrail";

private:
    engine::Sequence pause(std::int32_t goal);
    void showKind();
    bool ridesRail() const;
    void catchBall(engine::Entity& ball);
    void frameCamera(engine::Entity& ball, core::Vec3 offset, float zoom);
};

} // namespace gadgets
