#pragma once
// What every drawn component shares: shown or hidden, the sorting order (higher draws on top)
// and the world box the camera culls against.

#include "engine/component.h"
#include "engine/render/bounds.h"

namespace engine {

class Renderer : public Component {
public:
    bool shown = true;    // hidden renderers draw nothing but keep their state
    int sortingOrder = 0; // draw order; equal orders draw farther (larger z) first, then in creation order

    // Shown, enabled and on an active entity.
    bool visible() const { return shown && isActiveAndEnabled(); }
    // The world box around what this renderer draws; empty when it draws nothing.
    virtual Bounds bounds() const = 0;
};

} // namespace engine
