#pragma once
// Door: a sliding door. Opened, its panel slides 2.75 + `s` units along the door's right axis in
// 0.2 s and its side markers turn green.

#include "core/vec.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"

namespace gadgets {

class Door : public engine::Behaviour {
public:
    static constexpr float kSlide = 2.75f; // the fixed part of the slide
    static constexpr core::Color kOpen{0.0f, 0.85f, 0.1f, 1.0f};

    float s = 0.0f;                            // slide beyond the fixed 2.75 units
    engine::Ref<engine::Entity> d;             // the panel that slides
    engine::Ref<engine::SpriteRenderer> bordl; // left marker
    engine::Ref<engine::SpriteRenderer> bordr; // right marker

    void frame(float dt) override;
    // An opening under way slides on from where the door now is in the shifted world.
    void originShifted(core::Vec3 shift) override { _startPosition -= shift; }

    // Starts the slide. Called by the key.
    void open();

    bool sliding() const { return lerping; }

private:
    core::Vec3 _startPosition{}; // the door entity's position when it opened
    bool lerping = false;
    float T = 0.0f; // slide progress, 0..1
};

} // namespace gadgets
