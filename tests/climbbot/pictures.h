#pragma once
// Pictures made by hand for the bot's tests: a stage's worth of shaft with walls at x = +-5, the
// ball sitting in a thruster at (0, 1) that points `rotation` degrees off straight up and turns at
// `spin` degrees a second, and a still thruster at (0, 9) to be caught by.

#include "climbbot/sight.h"

namespace climbbot::test {

inline Shape box(core::Vec2 c, core::Vec2 half) {
    Shape s;
    s.outline = {{c.x - half.x, c.y - half.y},
                 {c.x + half.x, c.y - half.y},
                 {c.x + half.x, c.y + half.y},
                 {c.x - half.x, c.y + half.y}};
    return s;
}

inline Sight shaft(float rotation = 0.0f, float spin = 0.0f) {
    Sight s;
    s.ball = {0, 1};
    s.viewCenter = {0, 4};
    s.viewHalf = {5, 9};
    s.lavaTop = -20;
    s.solids.push_back({box({-5, 9}, {0.3f, 9}), -1});
    s.solids.push_back({box({5, 9}, {0.3f, 9}), -1});
    Catcher low;
    low.id = 1;
    low.position = {0, 1};
    low.rotation = rotation;
    low.spin = spin;
    low.half = {0.45f, 0.45f};
    low.holding = true;
    Catcher high = low;
    high.id = 2;
    high.position = {0, 9};
    high.rotation = 0;
    high.spin = 0;
    high.holding = false;
    s.catchers = {low, high};
    return s;
}

} // namespace climbbot::test
