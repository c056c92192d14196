#pragma once
// Registers the tutorial's behaviours (hint zones, finish zone, its way on) and the Ruby Cavern's
// (the hub's ruby screen and the cavern's goal).

#include "state/game_context.h"

namespace engine {
class Registry;
}

namespace lc {
void registerTutorial(engine::Registry& registry, GameContext context);
}
