#include "climb/coin.h"

#include "climb/ball.h"
#include "climb/layers.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace climb {

void Coin::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (e.layer() != kBallLayer || !s) return;
    s = false;
    if (auto* b = e.getComponent<ball>()) b->coinplus(1);
    if (auto* sprite = entity().getComponent<engine::SpriteRenderer>()) sprite->shown = false;
    if (auto* effect = entity().getComponent<engine::ParticleSystem>()) effect->play();
    // The pop: every effect the coin carries below it (a flash ring) plays with its sparks.
    for (engine::Entity* child : entity().children())
        if (auto* effect = child->getComponent<engine::ParticleSystem>()) effect->play();
    if (auto* sound = entity().getComponent<engine::AudioSource>()) sound->play();
    engine().destroy(entity(), 1.0);
}

} // namespace climb
