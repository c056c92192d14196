#pragma once
// The climb's behaviours, by the names content files use.

namespace engine {
class Registry;
}

namespace climb {
void registerBehaviours(engine::Registry& registry);
}
