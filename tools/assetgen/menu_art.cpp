#include "menu_art.h"

#include "palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

using core::Color;
using namespace palette;

constexpr float kMenuPi = std::numbers::pi_v<float>;

float menuStroke(float x, float y, float ax, float ay, float bx, float by, float w) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return edge(std::hypot(x - ax - t * dx, y - ay - t * dy) - w * 0.5f);
}

// The ruby screen's shelf, 9.6 x 8.2 units drawn at its own size: a slab of dark cave rock with a
// lit rim, where the six sockets are set.
Canvas rubyShelf() {
    Canvas c(960, 820);
    c.paint([](float x, float y) { return roundedRect(x, y, 2, 2, 958, 818, 70); }, Color::hex(0x12060c));
    c.paint(
        [](float x, float y) { return roundedRect(x, y, 10, 10, 950, 810, 62); },
        [](float, float y) { return mix(Color::hex(0x7a2a48), Color::hex(0x3a1020), (y - 10) / 120.0f); });
    c.paint([](float x, float y) { return roundedRect(x, y, 20, 20, 940, 800, 52); },
            [](float x, float y) {
                // A faint grain so the slab reads as stone, not as a flat panel.
                const float grain = 0.5f + 0.5f * std::sin(x * 0.021f + std::sin(y * 0.013f) * 3.0f);
                return mix(Color::hex(0x3a1424), Color::hex(0x24080f),
                           (y - 20) / 780.0f * 0.8f + grain * 0.15f);
            });
    return c;
}

// A socket, 2 units across, white and grey so the slot's tint colours its setting: a faceted
// bezel round a dark hollow with a glint, like the cup a gem is set in.
Canvas rubySocket() {
    Canvas c(200, 200);
    c.paint([](float x, float y) { return circle(x, y, 100, 100, 96); }, Color{0.25f, 0.25f, 0.25f, 1});
    c.paint(
        [](float x, float y) {
            const float a = std::atan2(y - 100, x - 100), r = std::hypot(x - 100, y - 100);
            // Eight flat facets round the bezel.
            const float facet = std::cos(std::fmod(a + kMenuPi * 2, kMenuPi / 4) - kMenuPi / 8);
            return edge(r * facet - 90);
        },
        [](float x, float y) {
            const float a = std::atan2(y - 100, x - 100);
            const float lit = 0.5f + 0.5f * std::cos(a + kMenuPi * 0.75f); // lit from the top left
            const int k = static_cast<int>(std::floor((a + kMenuPi) / (kMenuPi / 4)));
            const float step = (k % 2) ? 0.08f : 0.0f;
            return mix(Color{0.55f, 0.55f, 0.55f, 1}, kWhite, std::clamp(lit + step, 0.0f, 1.0f));
        });
    c.paint([](float x, float y) { return circle(x, y, 100, 100, 66); }, Color{0.2f, 0.2f, 0.2f, 1});
    c.paint(
        [](float x, float y) { return circle(x, y, 100, 100, 60); },
        [](float, float y) { return mix(Color::hex(0x080406), Color::hex(0x2a1a22), (y - 40) / 120.0f); });
    c.paint([](float x, float y) { return circle(x, y, 78, 76, 9); }, Color{1, 1, 1, 0.35f});
    return c;
}

// A link mark, white on clear: an arrow leaving a box.
Canvas creditLinkIcon() {
    Canvas c(96, 96);
    c.paint(
        [](float x, float y) {
            const float box =
                std::max(0.0f, roundedRect(x, y, 10, 22, 74, 86, 10) - roundedRect(x, y, 20, 32, 64, 76, 4));
            return (x > 44 && y < 50) ? 0.0f : box;
        },
        kWhite);
    c.paint([](float x, float y) { return menuStroke(x, y, 40, 56, 80, 16, 10); }, kWhite);
    c.paint(
        [](float x, float y) {
            return std::max(menuStroke(x, y, 56, 14, 84, 14, 10), menuStroke(x, y, 82, 12, 82, 40, 10));
        },
        kWhite);
    return c;
}

} // namespace

std::vector<MenuPicture> menuPictures() {
    std::vector<MenuPicture> out;
    out.push_back({"Rubies/shelf", rubyShelf()});
    out.push_back({"Rubies/socket", rubySocket()});
    out.push_back({"UI/Icons/link", creditLinkIcon()});
    return out;
}

} // namespace assetgen
