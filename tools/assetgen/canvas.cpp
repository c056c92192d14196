/*
 * Blends shapes into a float picture and writes it out as a PNG. A shape is a function that turns
 * a pixel centre into coverage, usually a signed distance passed through edge(); paint() lays its
 * colour over what is already there, so the order of calls decides what ends up on top. Colours
 * stay premultiplied until save() divides the alpha out again.
 */
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : w_(width), h_(height), px_(static_cast<size_t>(width * height) * 4, 0.0f) {}

void Canvas::paint(const std::function<float(float, float)>& coverage,
                   const std::function<core::Color(float, float)>& colour) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float k = std::clamp(coverage(fx, fy), 0.0f, 1.0f);
            // The colour function is not called where the shape has no coverage.
            if (k <= 0.0f) continue;
            core::Color c = colour(fx, fy);
            float a = c.a * k;
            float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
            // Source over destination: white at half coverage on an empty pixel leaves 0.5 in all
            // four channels, and a second coat gives 0.5 + 0.5 * 0.5 = 0.75.
            p[0] = c.r * a + p[0] * (1 - a);
            p[1] = c.g * a + p[1] * (1 - a);
            p[2] = c.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
}

bool Canvas::save(const std::filesystem::path& file) const {
    std::error_code ec;
    // The error is not checked here: a bare file name has no parent to create, and a folder that
    // can't be made shows up as a failed PNG write.
    std::filesystem::create_directories(file.parent_path(), ec);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h_; ++y) {
        // Step by pitch, in bytes, as SDL may pad rows beyond w_ * 4.
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w_; ++x) {
            const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
            float a = p[3];
            auto byte = [](float v) {
                return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            // PNG stores straight alpha: red 0.5 at alpha 0.5 becomes 255 with alpha 128. An empty
            // pixel skips the division by zero.
            row[x * 4 + 0] = byte(a > 0 ? p[0] / a : 0);
            row[x * 4 + 1] = byte(a > 0 ? p[1] / a : 0);
            row[x * 4 + 2] = byte(a > 0 ? p[2] / a : 0);
            row[x * 4 + 3] = byte(a);
        }
    }
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// d is negative inside the shape: -0.5 gives 1, the outline itself 0.5, and 0.5 or more gives 0.
float edge(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float circle(float x, float y, float cx, float cy, float r) {
    return edge(std::hypot(x - cx, y - cy) - r);
}

float roundedRect(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // Half-size of the core left after taking the radius off each side; radius must not exceed
    // half the shorter side. For a 100 x 100 box with radius 10 this is 40, so the middle of the
    // right edge has qx = 10, distance 10 - 10 = 0 and coverage 0.5.
    float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return edge(outside + inside - radius);
}

core::Color mix(core::Color a, core::Color b, float t) {
    // Clamping lets callers pass gradients that run past either end.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace assetgen
