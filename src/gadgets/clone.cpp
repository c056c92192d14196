#include "gadgets/clone.h"

#include "engine/entity.h"
#include "engine/scene.h"
#include "gadgets/spawner.h"

namespace gadgets {

void clone::onRemove() {
    // Removals made by unloading the scene make nothing.
    if (!Spawner || entity().scene().unloading()) return;
    if (auto* s = Spawner->getComponent<gadgets::Spawner>()) s->spawn();
}

} // namespace gadgets
