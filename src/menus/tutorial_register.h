#pragma once
// Registers the tutorial's behaviours (hint zones, finish zone, its way on) and the Ruby Cavern's
// (the hub's ruby screen and the cavern's goal).

namespace engine {
class Registry;
}

namespace lc {
void registerTutorial(engine::Registry& registry);
}
