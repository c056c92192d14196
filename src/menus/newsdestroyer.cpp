#include "menus/newsdestroyer.h"

#include "engine/engine.h"

namespace lc {

void Newsdestroyer::destroy() {
    engine().destroy(entity());
}

} // namespace lc
