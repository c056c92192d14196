#pragma once
// An axis-aligned box in world space around what a renderer draws.

#include "core/vec.h"

#include <algorithm>

namespace engine {

struct Bounds {
    core::Vec2 min{};
    core::Vec2 max{};
    float z = 0.0f;
    bool empty = true;

    void add(core::Vec2 p) {
        if (empty) {
            min = max = p;
            empty = false;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

} // namespace engine
