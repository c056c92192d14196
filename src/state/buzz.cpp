#include "state/buzz.h"

#include "engine/engine.h"
#include "state/comforts.h"

namespace lc {

void buzz(engine::Engine& engine, platform::Buzz kind) {
    auto* haptics = engine.services().find<platform::Haptics>();
    if (!haptics) return;
    const auto* comforts = engine.services().find<Comforts>();
    if (comforts && !comforts->buzzes()) return;
    haptics->buzz(kind);
}

} // namespace lc
