#pragma once
// Registers the startup behaviours: the boot controller and the download bar.

#include "state/game_context.h"

namespace engine {
class Registry;
}

namespace lc {
void registerStartup(engine::Registry& registry, GameContext context);
}
