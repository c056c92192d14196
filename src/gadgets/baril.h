#pragma once
// baril: the explosive barrel. Held in the activation radius it goes off: an effect and a sound,
// the barrel vanishes, and a ball closer than 2 units is thrown away from it.

#include "climb/explosive.h"
#include "core/vec.h"
#include "engine/audio/audio_source.h"
#include "engine/behaviour.h"
#include "engine/effects/particle_system.h"
#include "engine/object.h"

namespace gadgets {

class baril : public engine::Behaviour, public climb::Explosive {
public:
    static constexpr float kReach = 2.0f; // a ball this far or further keeps its velocity

    engine::Ref<engine::ParticleSystem> exp; // played when it goes off
    engine::Ref<engine::AudioSource> boom;   // played when it goes off

    // Goes off, pushing `ball` when it is near and free; with none it pushes nothing. Every call
    // repeats every step: the radius drops the barrel after its first.
    void Explosion(engine::Entity* ball) override;

private:
    core::Vec2 magnit{}; // the offset from the barrel to the ball, then the push direction
};

} // namespace gadgets
