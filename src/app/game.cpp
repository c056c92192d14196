#include "app/game.h"

#include "climb/register.h"
#include "curves/register.h"
#include "demo/register.h"
#include "engine/registry.h"
#include "gadgets/register.h"

namespace app {

void registerAll(engine::Registry& registry) {
    demo::registerBehaviours(registry);
    climb::registerBehaviours(registry);
    gadgets::registerBehaviours(registry);
    curves::registerBehaviours(registry);
}

} // namespace app
