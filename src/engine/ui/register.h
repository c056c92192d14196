#pragma once
// Registers the UI components and their content fields.

namespace engine {
class Registry;
void registerUi(Registry& registry);
} // namespace engine
