#include "icon_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

using core::Color;

const Color kInk{1, 1, 1};
const Color kMute = Color::hex(0xff5a4e);

float segment(float x, float y, float ax, float ay, float bx, float by, float w) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return edge(std::hypot(x - ax - t * dx, y - ay - t * dy) - w * 0.5f);
}

// A red bar across the icon, corner to corner.
void crossOut(Canvas& c) {
    c.paint([](float x, float y) { return segment(x, y, 18, 18, 110, 110, 20); }, Color::hex(0x24305e));
    c.paint([](float x, float y) { return segment(x, y, 18, 18, 110, 110, 11); }, kMute);
}

} // namespace

Canvas musicIcon(bool muted) {
    Canvas c(128, 128);
    // Two beamed eighth notes.
    c.paint([](float x, float y) { return std::max(circle(x, y, 38, 94, 15), circle(x, y, 90, 84, 15)); },
            kInk);
    c.paint(
        [](float x, float y) {
            return std::max(segment(x, y, 51, 94, 51, 28, 8), segment(x, y, 103, 84, 103, 18, 8));
        },
        kInk);
    c.paint([](float x, float y) { return segment(x, y, 51, 30, 103, 20, 14); }, kInk);
    if (muted) crossOut(c);
    return c;
}

Canvas soundIcon(bool muted) {
    Canvas c(128, 128);
    // A speaker: a box and a cone, then the sound waves unless muted.
    c.paint([](float x, float y) { return roundedRect(x, y, 14, 46, 42, 82, 4); }, kInk);
    c.paint(
        [](float x, float y) {
            const float t = std::clamp((x - 38.0f) / 34.0f, 0.0f, 1.0f);
            const float half = 18.0f + t * 28.0f;
            return std::min(edge(std::abs(y - 64.0f) - half), std::min(edge(38.0f - x), edge(x - 72.0f)));
        },
        kInk);
    if (!muted) {
        for (float r : {22.0f, 40.0f})
            c.paint(
                [=](float x, float y) {
                    const float d = std::abs(std::hypot(x - 72.0f, y - 64.0f) - r) - 4.5f;
                    return x > 76.0f && std::abs(y - 64.0f) < (x - 72.0f) * 1.3f ? edge(d) : 0.0f;
                },
                kInk);
    } else {
        crossOut(c);
    }
    return c;
}

Canvas gearIcon() {
    Canvas c(128, 128);
    c.paint(
        [=](float x, float y) {
            const float dx = x - 64.0f, dy = y - 64.0f;
            const float a = std::atan2(dy, dx);
            // Eight teeth: the outer radius steps between 44 and 56 around the wheel.
            const float tooth = std::cos(a * 8.0f) > 0.2f ? 56.0f : 44.0f;
            return edge(std::hypot(dx, dy) - tooth);
        },
        kInk);
    c.paint([](float x, float y) { return circle(x, y, 64, 64, 20); }, Color::hex(0x24305e));
    return c;
}

namespace {
// Coverage of a closed outline (any shape, even-odd inside), soft by one pixel at its edge.
float outline(float x, float y, const std::vector<std::pair<float, float>>& pts) {
    bool inside = false;
    float d = 1e9f;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto [ax, ay] = pts[i];
        const auto [bx, by] = pts[j];
        if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
        const float dx = bx - ax, dy = by - ay;
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        d = std::min(d, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return edge(inside ? -d : d);
}

// n points on a circle round the middle of a 128 picture, the first straight up.
std::vector<std::pair<float, float>> ring(int n, float r, float turn = 0.0f) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < n; ++i) {
        const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        pts.emplace_back(64.0f + r * std::sin(a), 66.0f - r * std::cos(a));
    }
    return pts;
}
} // namespace

Canvas appIcon(int size, bool fullBleed) {
    // Drawn on a 256-unit square; a full-bleed icon's sea of sky and lava reaches every edge and its
    // ball shrinks into the middle, where a launcher's mask of any shape leaves it whole.
    const float k = static_cast<float>(size) / 256.0f;
    const float inset = fullBleed ? -64.0f : 8.0f;
    const float ball = fullBleed ? 0.78f : 1.0f;
    auto at = [k](float v) { return v * k; };
    auto ballAt = [k, ball](float v) { return (128.0f + (v - 128.0f) * ball) * k; };
    Canvas c(size, size);
    c.paint(
        [=](float x, float y) {
            return roundedRect(x, y, at(inset), at(inset), at(256 - inset), at(256 - inset), at(48));
        },
        Color::hex(0x1b1f3b));
    const float lava = fullBleed ? 186.0f : 176.0f;
    c.paint(
        [=](float x, float y) {
            return roundedRect(x, y, at(inset), at(lava), at(256 - inset), at(256 - inset), at(48)) *
                   (y > at(lava) ? 1.0f : 0.0f);
        },
        Color::hex(0xff6b35));
    c.paint(
        [=](float x, float y) {
            return roundedRect(x, y, at(inset), at(lava + 20), at(256 - inset), at(256 - inset), at(48)) *
                   (y > at(lava + 20) ? 1.0f : 0.0f);
        },
        Color::hex(0xc0392b));
    c.paint([=](float x, float y) { return circle(x, y, ballAt(128), ballAt(112), at(58 * ball)); },
            Color::hex(0xe8edf5));
    c.paint([=](float x, float y) { return circle(x, y, ballAt(110), ballAt(94), at(18 * ball)); },
            Color::hex(0xffffff));
    return c;
}

Canvas rubyShapeIcon(const std::string& shape) {
    Canvas c(128, 128);
    std::vector<std::pair<float, float>> pts;
    if (shape == "triangle")
        pts = ring(3, 58);
    else if (shape == "square")
        pts = ring(4, 60, 0.7853982f);
    else if (shape == "diamond")
        pts = ring(4, 58);
    else if (shape == "hexagon")
        pts = ring(6, 56);
    else if (shape == "star")
        for (int i = 0; i < 10; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
            const float r = i % 2 == 0 ? 60.0f : 25.0f;
            pts.emplace_back(64.0f + r * std::sin(a), 68.0f - r * std::cos(a));
        }
    if (pts.empty())
        c.paint([](float x, float y) { return circle(x, y, 64, 64, 52); }, kInk);
    else
        c.paint([pts](float x, float y) { return outline(x, y, pts); }, kInk);
    return c;
}

} // namespace assetgen
