#include "gadgets/box.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace gadgets {

void box::start() {
    part = entity().getComponentInChildren<engine::ParticleSystem>();
    sprite = entity().getComponent<engine::SpriteRenderer>();
}

void box::Burn(bool acti, float sub) {
    if (!acti) {
        if (part) part->stop();
        check = true;
    } else if (check) {
        if (part) part->play();
        // The catch of the fire is heard too; the lighting step does no damage.
        if (auto* sound = entity().getComponent<engine::AudioSource>()) sound->play();
        check = false;
    } else {
        Life -= sub;
        if (sprite) {
            core::Color& c = sprite->color;
            c = {c.r - sub / 3.0f, c.g - sub * 0.5f, c.b - sub * 0.5f, c.a};
        }
    }
    if (Life <= 0.0f) engine().destroy(entity());
}

} // namespace gadgets
