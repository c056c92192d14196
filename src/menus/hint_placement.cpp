#include "menus/hint_placement.h"

#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

#include <algorithm>

namespace lc {

namespace {

engine::Canvas* canvasOf(const engine::Entity& e) {
    for (const engine::Entity* p = &e; p; p = p->parent())
        if (auto* c = p->getComponent<engine::Canvas>()) return c;
    return nullptr;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

bool gadgetRect(engine::Engine& engine, const engine::Entity& hint, const engine::Entity& gadget,
                engine::Rect& out) {
    engine::Canvas* canvas = canvasOf(hint);
    auto* camera = engine.scene().findComponent<engine::Camera>();
    if (!canvas || !camera) return false;
    const core::Vec2 screen = canvas->screen();
    const core::Vec3 at = gadget.transform().position();
    const core::Vec2 a = canvas->toCanvas(
        camera->worldToScreen({at.x - kGadgetReach, at.y - kGadgetReach, 0}, screen.x, screen.y));
    const core::Vec2 b = canvas->toCanvas(
        camera->worldToScreen({at.x + kGadgetReach, at.y + kGadgetReach, 0}, screen.x, screen.y));
    out = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    return true;
}

void keepClearOf(engine::Engine& engine, engine::Entity& hint,
                 const std::vector<engine::Ref<engine::Entity>>& gadgets, const engine::Entity* ball) {
    engine::Canvas* canvas = canvasOf(hint);
    auto* rect = hint.getComponent<engine::UiRect>();
    if (!canvas || !rect) return;
    // Whether the hint, placed as it is now, covers the gadget the ball is at, or only others of
    // the hint's gadgets (the one to reach next, say, after the ball fell back from it).
    auto covering = [&](bool& near, bool& far) {
        const engine::Rect shown = canvas->rectOf(hint);
        near = far = false;
        for (const auto& g : gadgets) {
            engine::Rect r;
            if (!g || !gadgetRect(engine, hint, *g, r) || !overlaps(shown, r)) continue;
            bool atBall = true;
            if (ball) {
                const core::Vec3 d = g->transform().position() - ball->transform().position();
                atBall = d.x * d.x + d.y * d.y <= kGadgetNear * kGadgetNear;
            }
            (atBall ? near : far) = true;
        }
    };
    bool near = false, far = false;
    covering(near, far);
    if (!near && !far) return;
    const engine::Anchoring before = *rect;
    const bool atFoot = rect->anchorMin.y < 0.5f;
    rect->anchorMin.y = rect->anchorMax.y = atFoot ? 1.0f : 0.0f;
    rect->anchoredPosition.y = atFoot ? -kHintFromTop : kHintFromFoot;
    if (near) return; // the gadget being learnt comes first, whatever the other end covers
    // Moved for a gadget the ball is not at only where the other end covers none of them, so the
    // hint never swings back and forth.
    bool nearThere = false, farThere = false;
    covering(nearThere, farThere);
    if (nearThere || farThere) rect->set(before);
}

} // namespace lc
