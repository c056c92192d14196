#pragma once
// Registers trails and particle effects and their content fields.

namespace engine {
class Registry;
void registerEffects(Registry& registry);
} // namespace engine
