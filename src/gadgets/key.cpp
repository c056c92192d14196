#include "gadgets/key.h"

#include "climb/layers.h"
#include "core/log.h"
#include "engine/audio/audio_source.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "gadgets/door.h"

namespace gadgets {

void key::onTriggerEnter(engine::Collider& other) {
    if (other.entity().layer() != climb::kBallLayer || !s) return;
    s = false;
    if (!porte) {
        core::log::warning("key '" + entity().name() + "': no door to open");
        return;
    }
    porte->open();
    // Taken: the key leaves the picture (the design leaves its look to us) with its sound.
    for (auto* sprite : entity().getComponents<engine::SpriteRenderer>())
        sprite->shown = false;
    if (auto* sound = entity().getComponent<engine::AudioSource>()) sound->play();
}

} // namespace gadgets
