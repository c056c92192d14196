#include "loading/animation_speed.h"

#include "core/log.h"
#include "engine/anim/animator.h"
#include "engine/entity.h"

#include <string>

namespace lc {

void setAnimationStateSpeed(engine::Entity* entity, std::string_view state, float speed) {
    if (!entity) {
        core::log::warning("No entity to animate \"" + std::string(state) + "\" on");
        return;
    }
    if (auto* animator = entity->getComponent<engine::Animator>())
        if (engine::AnimState* s = animator->state(state)) {
            s->speed = speed;
            return;
        }
    core::log::warning(entity->name() + " has no animation state \"" + std::string(state) + "\"");
}

} // namespace lc
