#pragma once
// Registers the loading screen, the level marker and the menus' animation stand-in.

namespace engine {
class Registry;
}

namespace lc {
void registerLoading(engine::Registry& registry);
}
