#pragma once
// Registers the hub's screens: the shop and the settings panel.

#include "state/game_context.h"

namespace engine {
class Registry;
}

namespace lc {
void registerMenus(engine::Registry& registry, GameContext context);
} // namespace lc
