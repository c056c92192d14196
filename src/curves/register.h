#pragma once
// The curve behaviours that content may name.

namespace engine {
class Registry;
}

namespace curves {
void registerBehaviours(engine::Registry& registry);
}
