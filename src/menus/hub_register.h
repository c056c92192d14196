#pragma once
// Registers the hub's behaviours: the main menu, the mode screen and the windows' small behaviours.

#include "state/game_context.h"

namespace engine {
class Registry;
}

namespace lc {
void registerHub(engine::Registry& registry, GameContext context);
}
