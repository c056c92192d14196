#include "menus/tutorial.h"

#include "engine/engine.h"
#include "loading/loadingscreen.h"

namespace lc {

void tutorial::realplay() {
    Loadingscreen::open(engine(), load, kNext, "tutorial");
}

} // namespace lc
