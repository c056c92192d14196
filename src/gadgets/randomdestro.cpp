#include "gadgets/randomdestro.h"

#include "core/log.h"
#include "engine/engine.h"

namespace gadgets {

void Randomdestro::start() {
    const int r = engine().random().range(0, maxrand);
    if (r == 1) {
        if (!invert) engine().destroy(entity());
    } else if (invert) {
        engine().destroy(entity());
        core::log::info("randomed");
    }
}

} // namespace gadgets
