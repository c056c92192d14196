#pragma once
// Every behaviour the game's content may name.

namespace engine {
class Registry;
}

namespace app {
void registerAll(engine::Registry& registry);
}
