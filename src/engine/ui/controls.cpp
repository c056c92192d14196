#include "engine/ui/controls.h"

#include "engine/audio/audio_source.h"
#include "engine/entity.h"
#include "engine/ui/canvas.h"
#include "engine/ui/group.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Reactor::reacts() const {
    return interactable && isActiveAndEnabled() && groupStateOf(entity()).interactable;
}

void Button::click(core::Vec2) {
    ++clicks_;
    // A sound source beside the button is its click; it plays before the calls, which may leave
    // the scene.
    if (auto* sound = entity().getComponent<AudioSource>()) sound->play();
    invokeAll(onClick);
}

float Slider::clampValue(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    invokeAll(onValueChanged, value_);
}

void Slider::setValueQuietly(float v) {
    value_ = clampValue(v);
}

float Slider::normalized() const {
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::drag(core::Vec2 p) {
    Canvas* canvas = entity().getComponentInParent<Canvas>();
    if (!canvas) return;
    Rect r = canvas->rectOf(entity());
    if (r.w <= 0.0f) return;
    float f = std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * f);
}

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    on_ = on;
    invokeAll(onValueChanged, on_);
}

void Dropdown::setValue(int v) {
    int before = value_;
    setValueQuietly(v);
    if (value_ != before) invokeAll(onValueChanged, value_);
}

void Dropdown::setValueQuietly(int v) {
    int n = static_cast<int>(options.size());
    value_ = n == 0 ? 0 : std::clamp(v, 0, n - 1);
}

const std::string& Dropdown::caption() const {
    static const std::string none;
    return value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_] : none;
}

void Dropdown::click(core::Vec2 p) {
    Canvas* canvas = entity().getComponentInParent<Canvas>();
    if (!open_ || !canvas) {
        open_ = true;
        return;
    }
    // Options hang below the control, one control height each.
    Rect r = canvas->rectOf(entity());
    float below = r.y - p.y;
    open_ = false;
    if (below >= 0.0f && r.h > 0.0f && p.x >= r.x && p.x <= r.x + r.w) {
        int i = static_cast<int>(std::floor(below / r.h));
        if (i < static_cast<int>(options.size())) setValue(i);
    }
}

} // namespace engine
