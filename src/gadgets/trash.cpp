#include "gadgets/trash.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace gadgets {

void trash::onTriggerEnter(engine::Collider& other) {
    engine().destroy(other.entity());
}

} // namespace gadgets
