#pragma once
// The one place where the menus set the playback speed of a named animation state on an entity.
// It drives the entity's Animator.

#include <string_view>

namespace engine {
class Entity;
}

namespace lc {

// Sets the speed of `state` on the entity's animation (0 holds it, 1 plays). A missing entity or
// state is logged once per call and otherwise ignored.
void setAnimationStateSpeed(engine::Entity* entity, std::string_view state, float speed);

} // namespace lc
