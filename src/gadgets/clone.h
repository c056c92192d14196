#pragma once
// clone: put by a Spawner on each clone it makes; when the clone goes, the spawner makes another.

#include "engine/behaviour.h"
#include "engine/object.h"

namespace gadgets {

class clone : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> Spawner; // the spawner entity that made this clone

    void onRemove() override;
};

} // namespace gadgets
