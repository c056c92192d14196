#pragma once
// A picture being drawn: straight RGBA pixels with soft-edged shapes painted over each other.

#include "core/color.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }

    // Paints colour c over every pixel by the coverage 0..1 that shape gives its centre (x, y).
    void paint(const std::function<float(float x, float y)>& coverage,
               const std::function<core::Color(float x, float y)>& colour);
    void paint(const std::function<float(float x, float y)>& coverage, core::Color c) {
        paint(coverage, [c](float, float) { return c; });
    }

    // Writes the picture as PNG, making folders as needed; false on failure.
    bool save(const std::filesystem::path& file) const;

private:
    int w_, h_;
    std::vector<float> px_; // r g b a, premultiplied while drawing
};

// Coverage of shapes with a one-pixel soft edge.
float circle(float x, float y, float cx, float cy, float r);
float roundedRect(float x, float y, float x0, float y0, float x1, float y1, float radius);
// A signed-distance edge to coverage.
float edge(float distance);

core::Color mix(core::Color a, core::Color b, float t);

} // namespace assetgen
