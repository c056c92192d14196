#include "engine/ui/group.h"

#include "engine/entity.h"

namespace engine {

GroupState groupStateOf(const Entity& e) {
    GroupState s;
    for (const Entity* p = &e; p; p = p->parent())
        for (ControlGroup* g : p->getComponents<ControlGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            s.alpha *= g->alpha;
            s.blocksPointer = s.blocksPointer && g->blocksPointer;
            s.interactable = s.interactable && g->interactable;
        }
    return s;
}

} // namespace engine
