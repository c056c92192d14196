#pragma once
// trash: a disposal zone that removes whatever enters it, the ball included; the lava passes.

#include "engine/behaviour.h"

namespace gadgets {

class trash : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace gadgets
