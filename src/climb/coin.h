#pragma once
// Coin: a pickup worth one coin to the ball that touches it.

#include "engine/behaviour.h"

namespace climb {

class Coin : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;

private:
    bool s = true; // not collected yet
};

} // namespace climb
