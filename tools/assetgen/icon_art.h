#pragma once
// The settings panel's icons, 128 x 128, white on clear so controls tint them: a note for the music,
// a speaker for the sounds, each also crossed out for muted, and a gear for the pause panel's settings.

#include "canvas.h"

namespace assetgen {

Canvas musicIcon(bool muted);
Canvas soundIcon(bool muted);
Canvas gearIcon();
// The game's own icon, `size` pixels square: the ball above a band of lava, on a rounded square for
// desktops, or full-bleed for a phone's home screen, whose launcher cuts its own shape from it.
Canvas appIcon(int size = 256, bool fullBleed = false);
// The shapes that tell ruby colours apart without the colour, 128 x 128, white so the ruby tints them:
// "circle", "triangle", "square", "diamond", "star", "hexagon".
Canvas rubyShapeIcon(const std::string& shape);

} // namespace assetgen
