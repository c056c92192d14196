#pragma once
// The demo behaviours' names for content files.

namespace engine {
class Registry;
}

namespace demo {
void registerBehaviours(engine::Registry& registry);
}
