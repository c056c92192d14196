#pragma once
// The gadget behaviours that content may name.

namespace engine {
class Registry;
}

namespace gadgets {
void registerBehaviours(engine::Registry& registry);
}
