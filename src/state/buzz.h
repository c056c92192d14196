#pragma once
// The buzz of a launch or a death: asked of the device's haptics when the app provides them and
// the player's comforts allow it (the vibration on, reduced motion off).

#include "platform/haptics.h"

namespace engine {
class Engine;
}

namespace lc {

void buzz(engine::Engine& engine, platform::Buzz kind);

} // namespace lc
