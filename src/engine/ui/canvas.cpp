#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"

#include <algorithm>

namespace engine {

float Canvas::scaleFor(float w, float h) {
    return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

core::Vec2 Canvas::sizeFor(float w, float h) {
    float s = scaleFor(w, h);
    return s > 0.0f ? core::Vec2{w / s, h / s} : core::Vec2{kReferenceWidth, kReferenceHeight};
}

Rect Canvas::rectOf(const Entity& e) const {
    core::Vec2 size = sizeFor(screen_.x, screen_.y);
    if (&e == &entity()) return {0, 0, size.x, size.y};
    Rect parent = e.parent() ? rectOf(*e.parent()) : Rect{0, 0, size.x, size.y};
    const UiRect* r = e.getComponent<UiRect>();
    return r ? r->place(parent) : parent;
}

core::Vec2 Canvas::toPixels(core::Vec2 c) const {
    float s = scaleFor(screen_.x, screen_.y);
    return {c.x * s, screen_.y - c.y * s};
}

core::Vec2 Canvas::toCanvas(core::Vec2 p) const {
    float s = scaleFor(screen_.x, screen_.y);
    if (s <= 0.0f) return {};
    return {p.x / s, (screen_.y - p.y) / s};
}

namespace {

// Depth first in drawing order: what is drawn later is on top, so the last hit wins.
// The walks read the components in place: a press in play then costs no allocation.
void hitWalk(const Canvas& canvas, const Entity& e, core::Vec2 c, const Entity*& hit) {
    if (!e.activeInHierarchy()) return;
    for (auto& comp : e.components())
        if (auto* g = dynamic_cast<const ControlGroup*>(comp.get()); g && comp->alive())
            if (g->isActiveAndEnabled() && !g->blocksPointer) return; // nothing below can be touched
    for (auto& comp : e.components())
        if (auto* g = dynamic_cast<const Graphic*>(comp.get()); g && comp->alive())
            if (g->pointerTarget && g->isActiveAndEnabled() && canvas.rectOf(e).contains(c)) hit = &e;
    for (Entity* child : e.children())
        hitWalk(canvas, *child, c, hit);
}

// The first open drop-down in the tree, depth first from the last child, as a stack walk finds it.
Dropdown* openDropdown(const Entity& e) {
    if (!e.activeInHierarchy()) return nullptr;
    if (auto* d = e.getComponent<Dropdown>(); d && d->isOpen()) return d;
    const auto& children = e.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Dropdown* d = openDropdown(**it)) return d;
    return nullptr;
}

} // namespace

Reactor* Canvas::hitTest(core::Vec2 pixel) const {
    if (!isActiveAndEnabled()) return nullptr;
    core::Vec2 c = toCanvas(pixel);
    const Entity* hit = nullptr;
    hitWalk(*this, entity(), c, hit);
    // An open drop-down catches presses on its list, which hangs outside its own rectangle.
    if (Dropdown* d = openDropdown(entity())) return d;
    for (const Entity* e = hit; e; e = e->parent()) {
        for (auto& comp : e->components())
            if (auto* r = dynamic_cast<Reactor*>(comp.get()); r && comp->alive() && r->isActiveAndEnabled())
                return r;
        if (e == &entity()) break;
    }
    return nullptr;
}

void Canvas::pointer(bool down, bool up, bool held, core::Vec2 pixel) {
    core::Vec2 c = toCanvas(pixel);
    if (down) {
        Reactor* r = hitTest(pixel);
        pressed_ = r && r->reacts() ? r : nullptr;
        if (pressed_) pressed_->pointerDown(c);
    } else if (held && pressed_ && pressed_->reacts()) {
        pressed_->drag(c);
    }
    if (up && pressed_) {
        Reactor* r = pressed_.get();
        pressed_.reset();
        r->pointerUp(c);
        if (r->alive() && r->reacts() && hitTest(pixel) == r) r->click(c);
    }
}

void Canvas::frame(float) {
    const InputState& in = engine().input();
    setScreen(in.screen);
    pointer(in.pointerDown, in.pointerUp, in.pointerHeld, in.pointer);
    // Which canvas is on top is asked only while a key the ring reads is down: a run holds space
    // for minutes over thousands of entities.
    if (alive()) focus_.update(*this, in, FocusRing::readsAny(in) && FocusRing::keyCanvas(engine()) == this);
}

} // namespace engine
