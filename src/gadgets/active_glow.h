#pragma once
// ActiveGlow: the lit look of a gadget while the hold drives it (a flipper, a gear, a magnet), so a
// still frame tells a working gadget from an idle one. The drive is called every physics step it
// lasts; the glow stays a moment after the last call, so it never sticks on when the calls stop
// (the ball leaving the radius) and never flickers between steps.

#include "engine/entity.h"
#include "engine/object.h"

namespace gadgets {

class ActiveGlow {
public:
    // Seconds the glow stays after the last drive.
    static constexpr float kLinger = 0.12f;

    // A drive step, on or off.
    void drive(engine::Ref<engine::Entity>& glow, bool on) {
        if (on) left_ = kLinger;
        show(glow);
    }
    // A frame: the glow fades out once the drives stop.
    void frame(engine::Ref<engine::Entity>& glow, float dt) {
        if (left_ > 0.0f) left_ -= dt;
        show(glow);
    }
    bool lit() const { return left_ > 0.0f; }

private:
    void show(engine::Ref<engine::Entity>& glow) {
        if (glow && glow->activeSelf() != lit()) glow->setActive(lit());
    }
    float left_ = 0.0f;
};

} // namespace gadgets
