/*
 * Binds the demo behaviours and their editable fields to the names that content files use.
 */
#include "demo/register.h"

#include "demo/paddle.h"
#include "demo/zone.h"
#include "engine/registry.h"

namespace demo {

void registerBehaviours(engine::Registry& r) {
    r.add<Paddle>("Paddle").field("power", &Paddle::power).field("back", &Paddle::back);
    r.add<Zone>("Zone").field("label", &Zone::label);
}

} // namespace demo
