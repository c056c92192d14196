#include "app/game.h"

#include "demo/register.h"
#include "engine/registry.h"

namespace app {

void registerAll(engine::Registry& registry) {
    demo::registerBehaviours(registry);
}

} // namespace app
