#include "menus/skinning.h"

#include "state/savesystem.h"

namespace lc {

void Skinning::refresh() {
    if (!img) return;
    // A hub opened without the boot (a test, --scene) has no skin looked up yet: look it up here.
    if (isball && !Savesystem::ball) Savesystem::ballskin();
    if (!isball && !Savesystem::flip) Savesystem::flipskin();
    img->sprite = isball ? Savesystem::ball : Savesystem::flip;
}

} // namespace lc
