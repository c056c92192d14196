#pragma once
// Registers the loading screen, the level marker and the scene links.

namespace engine {
class Registry;
}

namespace lc {
void registerLoading(engine::Registry& registry);
} // namespace lc
