#include "gadgets/bottle.h"

#include "climb/ball.h"
#include "climb/lava.h"
#include "climb/layers.h"
#include "climb/playermanager.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace gadgets {

void Bottle::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (e.layer() != climb::kBallLayer || !s) return;
    s = false;
    auto* b = e.getComponent<climb::ball>();
    if (climb::Lava* lava = (b && b->Saver) ? b->Saver->lava.get() : nullptr) {
        // The lava's own step sinks it from here and holds its rise meanwhile.
        lava->_startPosition = lava->entity().transform().position().y;
        lava->normal = true;
        lava->water = true;
    }
    if (auto* sprite = entity().getComponent<engine::SpriteRenderer>()) sprite->shown = false;
    if (auto* effect = entity().getComponent<engine::ParticleSystem>()) effect->play();
    if (auto* sound = entity().getComponent<engine::AudioSource>()) sound->play();
    if (water) {
        waterclone = engine().instantiate(water, {0, 0, 0});
        engine().destroy(*waterclone, 2.0);
    }
    engine().destroy(entity(), 1.0);
}

} // namespace gadgets
