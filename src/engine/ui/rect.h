#pragma once
// Layout on a UI canvas. A rectangle is placed inside its parent's by anchors (fractions of the
// parent, min and max corners), a pivot (fraction of itself), an anchored position (canvas units
// from the anchors' reference point to the pivot) and a size delta (size beyond the anchors' span).
// Canvas units: the 1080 x 1920 reference, y up, origin at the canvas's bottom-left corner.

#include "core/vec.h"
#include "engine/component.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0; // bottom-left corner and size
    bool contains(core::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    core::Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// The placement values, apart from the component so layouts can be built and copied freely.
struct Anchoring {
    core::Vec2 anchorMin{0.5f, 0.5f};
    core::Vec2 anchorMax{0.5f, 0.5f};
    core::Vec2 pivot{0.5f, 0.5f};
    core::Vec2 anchoredPosition{0, 0};
    core::Vec2 sizeDelta{100, 100};

    // This rectangle inside a parent rectangle.
    Rect place(const Rect& parent) const;
};

class UiRect : public Component, public Anchoring {
public:
    void set(const Anchoring& a) { static_cast<Anchoring&>(*this) = a; }
};

} // namespace engine
