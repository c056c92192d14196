#pragma once
// Props that give each stage a look of its own: rock growths drawn behind the level, in the rock's
// colours (tinted per stage), never in the heat or gadget colours, so they never read as something
// to touch. Clear backgrounds, 100 pixels a unit.

#include "canvas.h"

namespace assetgen {

// 300 x 140: a lip of rock with round-footed drapes of set rock hanging from it (no tips).
Canvas stalactites();
// 200 x 200: a cluster of dim crystals growing up from the bottom middle.
Canvas crystals();
// 240 x 120: a heap of round boulders sitting on the bottom edge.
Canvas boulders();
// 200 x 200: a branching crack with a faint glow in it.
Canvas cracks();

} // namespace assetgen
