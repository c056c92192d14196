#pragma once
// Skinning: a preview image of the equipped ball or flipper skin.

#include "engine/behaviour.h"
#include "engine/ui/controls.h"

namespace lc {

class Skinning : public engine::Behaviour {
public:
    engine::Ref<engine::Image> img; // the preview
    bool isball = true;             // true: the ball skin; false: the flipper skin

    void start() override { refresh(); }

    // Shows the current skin sprite of its kind.
    void refresh();
};

} // namespace lc
