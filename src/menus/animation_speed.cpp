#include "menus/animation_speed.h"

#include "core/log.h"
#include "engine/entity.h"
#include "menus/animation_stand_in.h"

#include <string>

namespace lc {

void setAnimationStateSpeed(engine::Entity* entity, std::string_view state, float speed) {
    if (!entity) {
        core::log::warning("No entity to animate \"" + std::string(state) + "\" on");
        return;
    }
    for (auto* a : entity->getComponents<AnimationStandIn>())
        if (a->state == state) {
            a->speed = speed;
            return;
        }
    core::log::warning(entity->name() + " has no animation state \"" + std::string(state) + "\"");
}

} // namespace lc
