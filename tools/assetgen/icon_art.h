#pragma once
// The settings panel's icons, 128 x 128, white on clear so controls tint them: a note for the music,
// a speaker for the sounds, each also crossed out for muted, and a gear for the pause panel's settings.

#include "canvas.h"

namespace assetgen {

Canvas musicIcon(bool muted);
Canvas soundIcon(bool muted);
Canvas gearIcon();

} // namespace assetgen
