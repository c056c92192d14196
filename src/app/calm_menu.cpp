#include "app/calm_menu.h"

#include "engine/input.h"

#include <algorithm>

namespace app {

bool CalmMenu::drawNow(const engine::LookParts& look, bool calm, bool input, const void* scene, double now) {
    if (scene != scene_) {
        scene_ = scene;
        livelyUntil_ = now + kIntroSeconds;
    } else if (!calm || input || look.rest != rest_) {
        livelyUntil_ = std::max(livelyUntil_, now + kLivelySeconds);
    }
    rest_ = look.rest;
    if (!calm || now < livelyUntil_) {
        heldBack_ = false;
        return true;
    }
    heldBack_ = !heldBack_;
    return !heldBack_;
}

bool CalmMenu::acting(const engine::InputState& input, core::Vec2 pointerBefore) {
    return input.pointerHeld || input.pointerDown || input.pointerUp || input.pointer.x != pointerBefore.x ||
           input.pointer.y != pointerBefore.y || !input.keys.empty() || input.keys != input.keysBefore;
}

} // namespace app
