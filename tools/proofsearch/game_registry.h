#pragma once
// The game's whole registry, as the game builds it.

namespace engine {
class Registry;
}

namespace proof {
void registerGame(engine::Registry& r);
}
