#pragma once
// The effects' part of a world shift: what they keep in world space moves with the roots.

#include "core/vec.h"

namespace engine {

class Scene;

// Moves every active trail's stored points and every active world-space particle system's live
// particles by -shift, without a streak or a burst across the jump.
void shiftEffects(Scene& scene, core::Vec3 shift);

} // namespace engine
