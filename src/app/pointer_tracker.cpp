#include "app/pointer_tracker.h"

#include <SDL_keyboard.h>
#include <SDL_touch.h>
#include <algorithm>
#include <cctype>

namespace app {

namespace {
std::string keyName(SDL_Keycode k) {
    std::string s = SDL_GetKeyName(k);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

void PointerTracker::setSizes(core::Vec2 window, core::Vec2 pixels) {
    window_ = window;
    pixels_ = pixels;
}

void PointerTracker::press(core::Vec2 at) {
    at_ = at;
    pressedThisFrame_ = true;
}

void PointerTracker::release(core::Vec2 at) {
    at_ = at;
}

void PointerTracker::handle(const SDL_Event& e) {
    const float sx = window_.x > 0 ? pixels_.x / window_.x : 1.0f;
    const float sy = window_.y > 0 ? pixels_.y / window_.y : 1.0f;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        press({e.button.x * sx, e.button.y * sy});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = false;
        release({e.button.x * sx, e.button.y * sy});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        at_ = {e.motion.x * sx, e.motion.y * sy};
        break;
    case SDL_FINGERDOWN:
        fingers_.insert(e.tfinger.fingerId);
        press({e.tfinger.x * pixels_.x, e.tfinger.y * pixels_.y});
        break;
    case SDL_FINGERMOTION:
        at_ = {e.tfinger.x * pixels_.x, e.tfinger.y * pixels_.y};
        break;
    case SDL_FINGERUP:
        fingers_.erase(e.tfinger.fingerId);
        release({e.tfinger.x * pixels_.x, e.tfinger.y * pixels_.y});
        break;
    case SDL_KEYDOWN:
        keys_.insert(keyName(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        keys_.erase(keyName(e.key.keysym.sym));
        break;
    default:
        break;
    }
}

void PointerTracker::endFrame(engine::InputState& input) {
    input.advance(held() || pressedThisFrame_, at_);
    input.keys = keys_;
    input.screen = pixels_;
    pressedThisFrame_ = false;
}

} // namespace app
