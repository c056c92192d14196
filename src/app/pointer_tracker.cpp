#include "app/pointer_tracker.h"

#include <SDL_gamecontroller.h>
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
// The pad's buttons under the keyboard's names, so the menus' focus ring reads one set of keys.
const char* padKey(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return "up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return "down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return "right";
    case SDL_CONTROLLER_BUTTON_A:
        // The south button is the hold, as the space key is; it also presses a focus ring the
        // d-pad brought up.
        return "space";
    case SDL_CONTROLLER_BUTTON_START:
        return "pause";
    case SDL_CONTROLLER_BUTTON_B:
        return "escape";
    default:
        return nullptr;
    }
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
        if (std::find(fingers_.begin(), fingers_.end(), e.tfinger.fingerId) == fingers_.end())
            fingers_.push_back(e.tfinger.fingerId);
        press({e.tfinger.x * pixels_.x, e.tfinger.y * pixels_.y});
        break;
    case SDL_FINGERMOTION:
        at_ = {e.tfinger.x * pixels_.x, e.tfinger.y * pixels_.y};
        break;
    case SDL_FINGERUP:
        std::erase(fingers_, e.tfinger.fingerId);
        release({e.tfinger.x * pixels_.x, e.tfinger.y * pixels_.y});
        break;
    case SDL_KEYDOWN:
        keys_.insert(keyName(e.key.keysym.sym));
        pressedKeys_.insert(keyName(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        keys_.erase(keyName(e.key.keysym.sym));
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Opened for the life of the game; SDL closes it at exit.
        SDL_GameControllerOpen(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (const char* k = padKey(e.cbutton.button)) {
            keys_.insert(k);
            pressedKeys_.insert(k);
        }
        break;
    case SDL_CONTROLLERBUTTONUP:
        if (const char* k = padKey(e.cbutton.button)) keys_.erase(k);
        break;
    default:
        break;
    }
}

void PointerTracker::endFrame(engine::InputState& input) {
    input.advance(held() || pressedThisFrame_, at_);
    input.keys = keys_;
    input.keys.insert(pressedKeys_.begin(), pressedKeys_.end());
    input.screen = pixels_;
    pressedThisFrame_ = false;
    pressedKeys_.clear();
}

} // namespace app
