#pragma once
// Solidspline: turns the band that a spline's line draws into a solid track (and, when asked, a
// trigger copy of it).

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/physics/collider.h"

namespace curves {

class spline;

class Solidspline : public engine::Behaviour {
public:
    engine::Ref<spline> spliny;    // the entity's spline, found when the track is built
    engine::PhysicsMaterial mat{}; // given to the solid collider
    bool trigger = false;          // also add a trigger copy of the outline

    // Builds the track from the drawn line; called by the spline once its line is drawn.
    void Craft();
};

} // namespace curves
