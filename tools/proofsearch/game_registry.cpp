#include "proofsearch/game_registry.h"

#include "app/game.h"
#include "climb/register.h"
#include "engine/registry.h"

namespace proof {

void registerGame(engine::Registry& r) {
    app::registerAll(r);
    // The run's behaviours join the game's list with the climb's own branch; until then they are
    // added here so stages can be tried.
    if (!r.find("Manager")) climb::registerBehaviours(r);
}

} // namespace proof
