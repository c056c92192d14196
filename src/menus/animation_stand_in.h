#pragma once
// A one-state animation for UI pictures until the engine animates: it pulses the entity's image
// and turns a row of dots, at a playback speed that can be held at 0.

#include "engine/behaviour.h"

#include <string>

namespace lc {

class AnimationStandIn : public engine::Behaviour {
public:
    std::string state = "UIload"; // the state's name
    float speed = 1.0f;           // playback speed; 0 holds the animation where it is
    float period = 1.2f;          // seconds per loop at speed 1

    // Where the loop is, from 0 to 1.
    float phase() const { return phase_; }

    void frame(float dt) override;

private:
    float phase_ = 0.0f;
};

} // namespace lc
