#pragma once
// gear: a wheel that the hold spins with a torque, tinted red while it is driven.

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "gadgets/active_glow.h"

namespace gadgets {

class gear : public engine::Behaviour {
public:
    float dir = 1.0f;                          // turning direction, +1 or -1
    float power = 150.0f;                      // torque factor
    float scaled = 1.0f;                       // world scale along x, read at start
    engine::Ref<engine::SpriteRenderer> engre; // tinted while driven
    engine::Ref<engine::Entity> glow;          // ours: shown while driven (none: no glow)

    void start() override;
    void frame(float dt) override { lit_.frame(glow, dt); }

    // One physics step of drive; without the hold the gear turns on by its own inertia.
    void Torquing(bool activate);

private:
    ActiveGlow lit_;
};

} // namespace gadgets
