#pragma once
// Registers the loading screen, the level marker and the menus' animation stand-in, and the hub's
// screens: the shop and the settings panel.

#include "state/game_context.h"

namespace engine {
class Registry;
}

namespace lc {
void registerLoading(engine::Registry& registry);
void registerMenus(engine::Registry& registry, GameContext context);
} // namespace lc
