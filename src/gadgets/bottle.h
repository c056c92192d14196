#pragma once
// Bottle: a pickup that sinks the run's lava 3.5 units over 3 s, during which it does not rise.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"

namespace gadgets {

class Bottle : public engine::Behaviour {
public:
    engine::TemplateRef water; // the water effect, cloned at the take

    void onTriggerEnter(engine::Collider& other) override;

    bool taken() const { return !s; }
    // The water effect made at the take (removed 2 s later).
    engine::Entity* splash() const { return waterclone.get(); }

private:
    bool s = true; // not taken yet
    engine::Ref<engine::Entity> waterclone;
};

} // namespace gadgets
