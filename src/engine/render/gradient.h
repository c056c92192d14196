#pragma once
// A colour gradient over t in [0, 1]: colour keys and alpha keys, each interpolated linearly and
// held flat before the first key and after the last.

#include "core/color.h"

#include <vector>

namespace engine {

struct ColorKey {
    core::Color color; // alpha ignored
    float time = 0.0f;
};

struct AlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

struct Gradient {
    std::vector<ColorKey> colorKeys{{core::Color{1, 1, 1}, 0.0f}, {core::Color{1, 1, 1}, 1.0f}};
    std::vector<AlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};

    // Replaces the keys (kept sorted by time).
    void setKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    core::Color evaluate(float t) const;
    // One colour everywhere.
    static Gradient solid(core::Color c);
};

} // namespace engine
