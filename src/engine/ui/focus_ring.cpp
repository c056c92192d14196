#include "engine/ui/focus_ring.h"

#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool catchesPointer(const Entity& e) {
    if (!e.activeInHierarchy()) return false;
    // Asked of every entity under every canvas each frame: no lists made.
    bool letsThrough = false, target = false;
    e.forEachComponent<ControlGroup>(
        [&](ControlGroup& g) { letsThrough |= g.isActiveAndEnabled() && !g.blocksPointer; });
    if (letsThrough) return false;
    e.forEachComponent<Graphic>([&](Graphic& g) { target |= g.pointerTarget && g.isActiveAndEnabled(); });
    if (target) return true;
    for (Entity* child : e.children())
        if (catchesPointer(*child)) return true;
    return false;
}

void collect(const Entity& e, std::vector<Reactor*>& out) {
    if (!e.activeInHierarchy()) return;
    for (Reactor* r : e.getComponents<Reactor>())
        if (r->reacts()) out.push_back(r);
    for (Entity* child : e.children())
        collect(*child, out);
}

core::Vec2 centreOf(const Canvas& canvas, const Reactor& r) {
    return canvas.rectOf(r.entity()).center();
}

// The first control of a screen: the top one, the leftmost of a row (canvas y points up).
Reactor* first(const Canvas& canvas, const std::vector<Reactor*>& controls) {
    Reactor* best = nullptr;
    core::Vec2 bc{};
    for (Reactor* r : controls) {
        core::Vec2 c = centreOf(canvas, *r);
        if (!best || c.y > bc.y + 1.0f || (std::abs(c.y - bc.y) <= 1.0f && c.x < bc.x)) best = r, bc = c;
    }
    return best;
}

// The nearest control whose centre lies on the side of the move; one off to the side counts
// double its sideways distance, so the control straight ahead wins over a nearer one beside it.
Reactor* nearest(const Canvas& canvas, const std::vector<Reactor*>& controls, Reactor* from, core::Vec2 dir) {
    const core::Vec2 o = centreOf(canvas, *from);
    Reactor* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Reactor* r : controls) {
        if (r == from) continue;
        core::Vec2 c = centreOf(canvas, *r);
        float ahead = (c.x - o.x) * dir.x + (c.y - o.y) * dir.y;
        float aside = std::abs((c.x - o.x) * dir.y - (c.y - o.y) * dir.x);
        if (ahead <= 1.0f) continue;
        float score = ahead + 2.0f * aside;
        if (score < bestScore) bestScore = score, best = r;
    }
    return best;
}

constexpr const char* kKeys[] = {"up", "down", "left", "right", "tab", "return", "keypad enter", "escape"};
constexpr std::size_t kTrail = 8; // controls remembered to go back to

} // namespace

bool FocusRing::readsAny(const InputState& input) {
    return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return input.keyHeld(k); });
}

Canvas* FocusRing::keyCanvas(Engine& engine) {
    Canvas* top = nullptr;
    for (Scene* s : {&engine.scene(), &engine.persistent()})
        for (auto& e : s->entities()) {
            if (!e->alive() || !e->activeInHierarchy()) continue;
            auto* c = e->getComponent<Canvas>();
            if (!c || !c->isActiveAndEnabled() || !catchesPointer(*e)) continue;
            if (!top || c->sortingOrder >= top->sortingOrder) top = c;
        }
    return top;
}

std::vector<Reactor*> FocusRing::reachable(const Canvas& canvas) {
    std::vector<Reactor*> all, out;
    collect(canvas.entity(), all);
    for (Reactor* r : all)
        if (canvas.hitTest(canvas.toPixels(centreOf(canvas, *r))) == r) out.push_back(r);
    return out;
}

Reactor* FocusRing::focused() const {
    return focused_.get();
}

void FocusRing::move(const Canvas& canvas, FocusMove where) {
    const auto controls = reachable(canvas);
    Reactor* now = focused_.get();
    visible_ = true;
    if (!now || std::find(controls.begin(), controls.end(), now) == controls.end()) {
        focused_ = first(canvas, controls);
        return;
    }
    if (where == FocusMove::Next) {
        auto it = std::find(controls.begin(), controls.end(), now);
        focused_ = ++it == controls.end() ? controls.front() : *it;
        return;
    }
    const core::Vec2 dir = where == FocusMove::Up     ? core::Vec2{0, 1}
                           : where == FocusMove::Down ? core::Vec2{0, -1}
                           : where == FocusMove::Left ? core::Vec2{-1, 0}
                                                      : core::Vec2{1, 0};
    if (Reactor* next = nearest(canvas, controls, now, dir)) focused_ = next;
}

void FocusRing::show(const Canvas& canvas) {
    const auto controls = reachable(canvas);
    visible_ = true;
    if (std::find(controls.begin(), controls.end(), focused_.get()) == controls.end())
        focused_ = first(canvas, controls);
}

bool FocusRing::press(Canvas& canvas) {
    Reactor* r = focused_.get();
    const auto controls = reachable(canvas);
    if (!r || std::find(controls.begin(), controls.end(), r) == controls.end()) return false;
    return pressAt(canvas, r);
}

bool FocusRing::cancel(Canvas& canvas) {
    const auto controls = reachable(canvas);
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if ((*it)->cancel) return pressAt(canvas, *it);
    return false;
}

bool FocusRing::pressAt(Canvas& canvas, Reactor* r) {
    const core::Vec2 c = centreOf(canvas, *r);
    Ref<Reactor> keep(r);
    std::erase_if(pressed_, [&](const Ref<Reactor>& p) { return !p || p.get() == r; });
    pressed_.emplace_back(r);
    if (pressed_.size() > kTrail) pressed_.erase(pressed_.begin());
    r->pointerDown(c);
    if (keep) r->pointerUp(c);
    if (keep && r->reacts()) {
        // Enter steps a drop-down to its next choice rather than opening its list.
        if (auto* d = dynamic_cast<Dropdown*>(r); d && !d->options.empty())
            d->setValue((d->value() + 1) % static_cast<int>(d->options.size()));
        else if (!dynamic_cast<Slider*>(r))
            r->click(c);
    }
    return true;
}

void FocusRing::regain(const Canvas& canvas) {
    if (!visible_) return;
    const auto controls = reachable(canvas);
    auto reach = [&](Reactor* r) {
        return r && std::find(controls.begin(), controls.end(), r) != controls.end();
    };
    if (reach(focused_.get())) return;
    for (auto it = pressed_.rbegin(); it != pressed_.rend(); ++it)
        if (reach(it->get())) {
            focused_ = it->get();
            return;
        }
    focused_ = first(canvas, controls);
}

void FocusRing::update(Canvas& canvas, const InputState& input, bool takesKeys) {
    if (input.pointerDown) visible_ = false;
    regain(canvas);
    if (!takesKeys || !seen_) {
        seen_ = true;
        held_ = input.keys;
        return;
    }
    auto went = [&](std::string_view key) { return input.keyHeld(key) && !held_.contains(key); };
    auto* slider = dynamic_cast<Slider*>(focused_.get());
    const bool onSlider = slider && visible_ && slider->reacts();
    if (went("up")) move(canvas, FocusMove::Up);
    if (went("down")) move(canvas, FocusMove::Down);
    if (went("tab")) move(canvas, FocusMove::Next);
    for (auto [key, sign] : {std::pair{"left", -1.0f}, std::pair{"right", 1.0f}}) {
        if (!went(key)) continue;
        if (onSlider) {
            float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10.0f;
            slider->setValue(slider->value() + sign * step);
        } else {
            move(canvas, sign < 0 ? FocusMove::Left : FocusMove::Right);
        }
    }
    // The first Enter only shows where the focus is; the next one presses.
    if ((went("return") || went("keypad enter")) && !(visible_ && press(canvas))) show(canvas);
    // The hold (space, the pad's south button) presses only a ring the player has brought up, so in
    // a run it stays the hold.
    else if (went("space") && visible_)
        press(canvas);
    if (went("escape")) cancel(canvas);
    regain(canvas);
    held_ = input.keys;
}

} // namespace engine
