#pragma once
// box: the burnable box. Held in the activation radius it burns: the first held step lights the
// fire, each later one takes its burn off the box's life and darkens it toward dark red; at no life
// left the box is gone.

#include "engine/behaviour.h"
#include "engine/effects/particle_system.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"

namespace gadgets {

class box : public engine::Behaviour {
public:
    void start() override;

    // One step of the hold: `acti` whether the player holds, `sub` the burn of the step.
    void Burn(bool acti, float sub);

    float life() const { return Life; }
    bool lit() const { return !check; }

private:
    float Life = 2.0f;                        // burn left
    engine::Ref<engine::ParticleSystem> part; // the fire, the entity's own
    engine::Ref<engine::SpriteRenderer> sprite;
    bool check = true; // the fire is out; the next held step lights it
};

} // namespace gadgets
