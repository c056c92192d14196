#pragma once
// Ondownscale: press feedback for a screen control: it shrinks to 85 % along a smooth step while the
// touch is down and grows back after.

#include "engine/behaviour.h"
#include "engine/object.h"

namespace gadgets {

class Ondownscale : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> content; // the control's first child, found at start
    float T = 0.0f;                      // animation position; not clamped, the next press starts from it
    float f = 1.0f;                      // +1 while pressed, -1 after release
    bool pushed = false;                 // the animation runs

    void start() override;
    void frame(float dt) override;

    // Touch reports of the control (bound to its TouchReport's onDown and onUp).
    void OnPointerDown();
    void OnPointerUp();
};

} // namespace gadgets
