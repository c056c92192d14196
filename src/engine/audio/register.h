#pragma once
// Registers the sound source and the content reader of clips by resource path.

namespace engine {
class Registry;
void registerAudio(Registry& registry);
} // namespace engine
