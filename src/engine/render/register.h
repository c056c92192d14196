#pragma once
// Registers the drawn components (camera, sprites, lines, ...) and their content fields.

namespace engine {
class Registry;
void registerPresentation(Registry& registry);
} // namespace engine
