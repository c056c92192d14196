#include "engine/ui/rect.h"

namespace engine {

Rect Anchoring::place(const Rect& p) const {
    float ax0 = p.x + p.w * anchorMin.x, ay0 = p.y + p.h * anchorMin.y;
    float ax1 = p.x + p.w * anchorMax.x, ay1 = p.y + p.h * anchorMax.y;
    Rect r;
    r.w = (ax1 - ax0) + sizeDelta.x;
    r.h = (ay1 - ay0) + sizeDelta.y;
    // The pivot sits at the anchored position from the point of the anchor box at the pivot.
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    r.x = px - r.w * pivot.x;
    r.y = py - r.h * pivot.y;
    return r;
}

} // namespace engine
