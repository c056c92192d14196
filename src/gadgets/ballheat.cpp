#include "gadgets/ballheat.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "gadgets/aimant.h"
#include "gadgets/baril.h"
#include "gadgets/box.h"
#include "gadgets/flip.h"
#include "gadgets/gear.h"
#include "gadgets/heatobject.h"
#include "gadgets/propulseur.h"
#include "gadgets/slider.h"
#include "state/comforts.h"
#include "state/savesystem.h"

#include <algorithm>

namespace gadgets {

namespace {

// What each gadget type code does with a call. A code whose gadget is not in the game yet finds
// nothing to call and passes over the entity. A barrel leaves the list after its one activation; a
// burnable box is given 3 x the step length.
enum class Code {
    Flipper = 0,
    Barrel = 1,
    Thruster = 2,
    Gear = 3,
    Magnet = 4,
    Slider = 5,
    None = 6,
    Box = 7
};

} // namespace

void Ballheat::start() {
    core::log::info("ready");
    if (auto settings = lc::Savesystem::LoadDatasettings()) automode = settings->automode;
    comforts_ = engine().services().find<lc::Comforts>();
    // Room for the gadgets a ball is near at once, so that meeting one mid-climb grows no list.
    constexpr std::size_t kNearRoom = 16;
    Heated.reserve(kNearRoom);
    TempHeated.reserve(kNearRoom);
}

void Ballheat::frame(float /*dt*/) {
    // Taps are seen once a frame, so a tap shorter than a physics step still counts.
    const engine::InputState& in = engine().input();
    const bool held = in.hold();
    if (held && !wasHeld_) latched_ = !latched_;
    wasHeld_ = held;
    if (engine().lastFrameSteps() == 0 && (in.pointerDown || in.keyWentDown("space"))) freshPressOwed_ = true;
}

bool Ballheat::holding() const {
    if (comforts_ && comforts_->tapToggle) return latched_;
    return engine().input().hold();
}

void Ballheat::physicsStep(float /*dt*/) {
    const bool held = holding();
    if (part) part->setActive(held);
    TempHeated = Heated;
    for (const auto& heat : TempHeated)
        Heating(heat, held);
    freshPressOwed_ = false;
}

void Ballheat::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (!e.getComponent<Heatobject>() || listed(e)) return;
    Heated.emplace_back(&e);
}

void Ballheat::onTriggerExit(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (!e.getComponent<Heatobject>() || !listed(e)) return;
    Heating(e, false);
    drop(&e);
}

void Ballheat::onDisable() {
    TempHeated = Heated;
    for (const auto& heat : TempHeated)
        Heating(heat, false);
    Heated.clear();
    TempHeated.clear();
    if (part) part->setActive(false);
}

void Ballheat::Heating(const engine::Ref<engine::Entity>& heat, bool activated) {
    if (!heat) {
        // Destroyed since it was listed: forget it (every gone entry reads as null).
        drop(nullptr);
        return;
    }
    Heating(*heat, activated);
}

void Ballheat::Heating(engine::Entity& heat, bool activated) {
    const Heatobject* tag = heat.getComponent<Heatobject>();
    if (!tag) return;
    switch (static_cast<Code>(tag->type)) {
    case Code::Flipper:
        if (auto* f = heat.getComponent<flip>()) f->Torquing(activated);
        break;
    case Code::Barrel:
        if (activated) {
            if (auto* b = heat.getComponent<baril>()) b->Explosion(ball.get());
            drop(&heat);
        }
        break;
    case Code::Thruster:
        if (activated)
            if (auto* p = heat.getComponent<propulseur>()) p->shoot(fireFlag());
        break;
    case Code::Gear:
        if (auto* g = heat.getComponent<gear>()) g->Torquing(activated);
        break;
    case Code::Magnet:
        if (ball)
            if (auto* m = heat.getComponent<aimant>()) m->Attract(*ball, activated);
        break;
    case Code::Slider:
        if (ball)
            if (auto* s = heat.getComponent<slider>()) s->Jump(*ball, activated);
        break;
    case Code::Box:
        if (auto* b = heat.getComponent<box>()) b->Burn(activated, 3.0f * engine().time().fixedDeltaTime());
        break;
    case Code::None:
    default:
        break;
    }
}

bool Ballheat::fireFlag() const {
    const engine::InputState& in = engine().input();
    if (automode) return !in.pointerDown;
    // A fresh press fires in the manual mode: of the pointer, or of the space key (the pad's south
    // button reads as space), so keyboards and pads can play it too.
    return in.pointerDown || in.keyWentDown("space") || freshPressOwed_;
}

bool Ballheat::listed(const engine::Entity& e) const {
    return std::any_of(Heated.begin(), Heated.end(), [&](const auto& r) { return r.get() == &e; });
}

void Ballheat::drop(const engine::Entity* e) {
    std::erase_if(Heated, [&](const auto& r) { return r.get() == e; });
}

} // namespace gadgets
