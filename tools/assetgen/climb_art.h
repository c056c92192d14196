#pragma once
// The run's pictures in the palette of palette.h: backdrop, lava, rock, hazards, gadgets, pickups.

#include "canvas.h"

namespace assetgen {

// 800 x 800 (8 units), seamless on all four edges.
Canvas volcanoBackdrop();
// 800 x 800, seamless: the Ruby Cavern's garnet rock with veins of ruby light and far glints.
Canvas cavernBackdrop();
// 900 x 1200 (one 9 x 12 lava tile), seamless left to right; its top row is the surface.
Canvas lavaSurface();
// A lava fall's pool: a lit rim, a glow over it and bubbles.
Canvas lavaPool();
// 200 x 200: blocks of rock one unit by half a unit, seamless, for tiled walls and floors.
Canvas rockTile();
// 40 x 40 one red-hot spike on glowing rock, for tiled hazard strips.
Canvas spikeTile();
// A rounded bar with an outline, for flipper and gear arms.
Canvas gadgetBar(int w, int h);
Canvas gadgetHub();
Canvas goldCoin();
// A soft star-shaped glint, white so particles tint it.
Canvas spark();

} // namespace assetgen
