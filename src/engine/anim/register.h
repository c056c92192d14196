#pragma once
// Registers the animator and the JSON form of its states, tracks, parameters and transitions.

namespace engine {
class Registry;
void registerAnimation(Registry& registry);
} // namespace engine
