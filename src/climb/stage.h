#pragma once
// stage: the root of every stage template. The ball's first entry asks the Manager for the next one.
// Goal: a catch point that holds a ball reaching it.

#include "engine/behaviour.h"

#include <cstdint>

namespace climb {

class Manager;

class stage : public engine::Behaviour {
public:
    engine::Ref<Manager> manager;     // set by the Manager when it places the stage
    engine::Ref<engine::Entity> goal; // the exit marker at the top; the next stage's base point
    bool first = true;                // the ball has not entered this stage yet
    std::int32_t xd = 1;              // entry connection code
    std::int32_t xdend = 1;           // exit connection code

    void onTriggerEnter(engine::Collider& other) override;
};

class Goal : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace climb
