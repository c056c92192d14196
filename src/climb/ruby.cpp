#include "climb/ruby.h"

#include "climb/ball.h"
#include "climb/layers.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/resources.h"
#include "state/comforts.h"

namespace climb {

namespace {

// The table's colours; a channel that is on is full, so each tint shows as the pure colour.
constexpr std::array<core::Color, 6> kTints = {
    core::Color{0, 1, 0, 1}, core::Color{1, 1, 0, 1}, core::Color{1, 0, 0, 1},
    core::Color{0, 0, 1, 1}, core::Color{1, 0, 1, 1}, core::Color{0, 1, 1, 1},
};

} // namespace

std::optional<std::int32_t> Ruby::slotOf(std::string_view couleur) {
    for (std::size_t i = 0; i < kColours.size(); ++i)
        if (kColours[i] == couleur) return static_cast<std::int32_t>(i);
    return std::nullopt;
}

void Ruby::start() {
    if (!hasard) return;
    ind = engine().random().range(0, 6);
    colori = std::string(kColours[static_cast<std::size_t>(ind)]);
    Setcolor(colori);
}

void Ruby::Setcolor(std::string couleur) {
    const auto slot = slotOf(couleur);
    if (!slot) return;
    const core::Color tint = kTints[static_cast<std::size_t>(*slot)];
    if (rend) rend->color = tint;
    if (light) light->color = tint;
    // A player who asked for shapes sees each colour's own shape (white, so the tint still shows).
    const std::string shaped = lc::rubySprite(couleur, engine().services().find<lc::Comforts>(), "");
    if (!rend || shaped.empty()) return;
    if (auto picture = engine::Resources::sprite(shaped)) rend->sprite = picture;
}

void Ruby::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (e.layer() != kBallLayer || !here) return;
    here = false;
    if (auto* b = e.getComponent<ball>()) {
        b->Rubisplus(colori, ind);
        b->coinplus(5);
    }
    if (auto* area = entity().getComponent<engine::CircleCollider>()) area->setEnabled(false);
    if (rend) rend->shown = false;
    if (auto* effect = entity().getComponent<engine::ParticleSystem>()) effect->play();
    // The pop: every effect the ruby carries below it (a flash ring) plays with its sparks.
    for (engine::Entity* child : entity().children())
        if (auto* effect = child->getComponent<engine::ParticleSystem>()) effect->play();
    if (auto* sound = entity().getComponent<engine::AudioSource>()) sound->play();
    if (light) light->shown = false;
    engine().destroy(entity(), 2.0);
}

} // namespace climb
