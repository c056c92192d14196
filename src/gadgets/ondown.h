#pragma once
// Ondown: press feedback for a screen control: its image swaps to the pressed picture and its
// content sinks a little while the touch is down.

#include "core/vec.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect.h"

namespace gadgets {

class Ondown : public engine::Behaviour {
public:
    engine::Ref<engine::Image> butt;     // the control's own image, found at start
    engine::SpriteHandle pressed;        // shown while pressed
    engine::SpriteHandle normal;         // shown otherwise
    engine::Ref<engine::Entity> content; // the control's first child, found at start
    engine::Ref<engine::UiRect> trans;   // the layout rectangle of content, found at start
    core::Vec3 init{};                   // the anchored position of content at start
    float decal = 5.0f;                  // how far content sinks while pressed, layout units

    void start() override;

    // Touch reports of the control (bound to its TouchReport's onDown and onUp).
    void OnPointerDown();
    void OnPointerUp();
};

} // namespace gadgets
