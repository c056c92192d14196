#pragma once
// key: the first time the ball touches it, it opens its door.

#include "engine/behaviour.h"
#include "engine/object.h"

namespace gadgets {

class Door;

class key : public engine::Behaviour {
public:
    engine::Ref<Door> porte; // the door this key opens

    void onTriggerEnter(engine::Collider& other) override;

    bool used() const { return !s; }

private:
    bool s = true; // not used yet
};

} // namespace gadgets
