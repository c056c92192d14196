#pragma once
// Every behaviour the game's content may name.

#include "state/game_context.h"

namespace engine {
class Registry;
}

namespace app {
// The startup behaviours are made with `context`, which must outlive the engine's scenes.
void registerAll(engine::Registry& registry, lc::GameContext context = {});
} // namespace app
