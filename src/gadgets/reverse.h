#pragma once
// Reverse: a gravity switch. Every body that enters gets the gravity scale `up` and keeps it.

#include "engine/behaviour.h"

namespace gadgets {

class Reverse : public engine::Behaviour {
public:
    float up = -0.8f; // gravity scale given to entering bodies: below 0 they fall upward

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace gadgets
