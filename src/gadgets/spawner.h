#pragma once
// Spawner: keeps one clone of a template next to itself and makes a new one whenever the last is
// removed (exploded, burnt, collected). Its clones carry a `clone` that reports their removal.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"

namespace gadgets {

class Spawner : public engine::Behaviour {
public:
    engine::TemplateRef tospawn; // what the spawner keeps in place

    void start() override;
    void onRemove() override;

    // Makes a new clone 0.75 units along the spawner's right axis (mirrored with it).
    void spawn();

    engine::Entity* current() const { return spawned.get(); }

private:
    engine::Ref<engine::Entity> spawned; // the last clone made
    bool des = false;                    // the spawner itself is being removed
    bool warned_ = false;                // a missing template is logged once
};

} // namespace gadgets
