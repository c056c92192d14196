#pragma once
// Registers the small level pieces: barrels, burnable boxes, bottles, bumpers, camera zones,
// gravity switches, keys and doors, disposal zones, spawners, and the start-up random pieces.

namespace engine {
class Registry;
}

namespace gadgets {

void registerPieces(engine::Registry& r);

} // namespace gadgets
