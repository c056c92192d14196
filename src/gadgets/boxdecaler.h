#pragma once
// boxdecaler: a camera zone. While the ball is inside, the camera aims off by `decaler` (mirrored
// with the zone) and asks for `sizer` more view.

#include "core/vec.h"
#include "engine/behaviour.h"

namespace gadgets {

class boxdecaler : public engine::Behaviour {
public:
    core::Vec3 decaler{}; // aim offset while the ball is inside
    float sizer = 0.0f;   // extra orthographic size while the ball is inside

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

} // namespace gadgets
