#pragma once
// Lavagoal: a goal that needs to know the lava a Spawnlava made for it (so its end can stop it).

#include "engine/behaviour.h"
#include "engine/object.h"

namespace climb {

class Lava;

class Lavagoal : public engine::Behaviour {
public:
    engine::Ref<Lava> lav; // the lava made for this goal, once there is one
};

} // namespace climb
