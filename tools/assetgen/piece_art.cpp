#include "piece_art.h"

#include "canvas.h"
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

namespace pieceart {

using core::Color;
using namespace palette;

constexpr float kPi = std::numbers::pi_v<float>;

struct P {
    float x, y;
};

// Coverage of a convex or concave polygon with a one-pixel soft edge (even-odd inside test).
float polygon(float x, float y, const std::vector<P>& pts) {
    bool inside = false;
    float best = 1e9f;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const P a = pts[j], b = pts[i];
        if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) inside = !inside;
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
    }
    return edge(inside ? -best : best);
}

float segment(float x, float y, P a, P b, float r) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return edge(std::hypot(x - a.x - t * dx, y - a.y - t * dy) - r);
}

float all(float, float) {
    return 1.0f;
}

// A gem cut in greys on a dark outline, so a tint shows as its colour: a table on top, a crown
// of facets and a pointed pavilion.
Canvas ruby() {
    Canvas c(100, 100);
    const std::vector<P> outline = {{50, 6}, {86, 30}, {94, 42}, {50, 95}, {6, 42}, {14, 30}};
    c.paint([&](float x, float y) { return polygon(x, y, outline); }, Color::hex(0x1a1a22));
    const Color shades[] = {Color::hex(0xffffff), Color::hex(0xe4e4ea), Color::hex(0xb8b8c4),
                            Color::hex(0x8c8c9a), Color::hex(0xd0d0da), Color::hex(0x6e6e7c)};
    // Crown: table and two side facets.
    c.paint([](float x, float y) { return polygon(x, y, {{50, 12}, {80, 32}, {20, 32}}); }, shades[0]);
    c.paint(
        [](float x, float y) {
            return polygon(x, y, {{20, 32}, {14, 33}, {13, 40}, {35, 40}});
        },
        shades[1]);
    c.paint(
        [](float x, float y) {
            return polygon(x, y, {{80, 32}, {86, 33}, {87, 40}, {65, 40}});
        },
        shades[3]);
    c.paint(
        [](float x, float y) {
            return polygon(x, y, {{20, 32}, {80, 32}, {65, 40}, {35, 40}});
        },
        shades[4]);
    // Pavilion: three facets meeting at the point.
    c.paint([](float x, float y) { return polygon(x, y, {{13, 43}, {35, 43}, {50, 87}}); }, shades[2]);
    c.paint([](float x, float y) { return polygon(x, y, {{35, 43}, {65, 43}, {50, 87}}); }, shades[1]);
    c.paint([](float x, float y) { return polygon(x, y, {{65, 43}, {87, 43}, {50, 87}}); }, shades[5]);
    // Glints.
    c.paint([](float x, float y) { return circle(x, y, 38, 22, 4); }, kWhite);
    c.paint([](float x, float y) { return segment(x, y, {28, 50}, {38, 68}, 1.5f); }, Color{1, 1, 1, 0.8f});
    return c;
}

// A soft white halo, brightest at the centre, for tinted glows.
Canvas glow(int size) {
    Canvas c(size, size);
    const float h = static_cast<float>(size) * 0.5f;
    c.paint(all, [=](float x, float y) {
        const float d = std::clamp(std::hypot(x - h, y - h) / h, 0.0f, 1.0f);
        return Color{1, 1, 1, (1 - d) * (1 - d) * 0.9f};
    });
    return c;
}

// An explosive barrel: red-hot staves, dark hoops, a yellow warning diamond.
Canvas barrel() {
    Canvas c(80, 100);
    c.paint([](float x, float y) { return roundedRect(x, y, 2, 2, 78, 98, 14); }, kHeatOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 6, 6, 74, 94, 10); },
            [](float x, float y) {
                const float across = std::abs(x - 34) / 40.0f; // lit from the left of centre
                return mix(mix(kHeatOrange, kHeatRed, across * 1.4f), kHeatDeep, y / 200.0f);
            });
    for (float hy : {18.0f, 82.0f})
        c.paint([=](float x, float y) { return roundedRect(x, y, 4, hy - 4, 76, hy + 4, 3); }, kHeatOutline);
    c.paint(
        [](float x, float y) {
            return polygon(x, y, {{40, 30}, {60, 50}, {40, 70}, {20, 50}});
        },
        kHeatOutline);
    c.paint(
        [](float x, float y) {
            return polygon(x, y, {{40, 35}, {55, 50}, {40, 65}, {25, 50}});
        },
        kHeatYellow);
    c.paint([](float x, float y) { return roundedRect(x, y, 37.5f, 40, 42.5f, 53, 2); }, kHeatOutline);
    c.paint([](float x, float y) { return circle(x, y, 40, 58.5f, 2.8f); }, kHeatOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 14, 8, 24, 92, 4); }, Color{1, 1, 1, 0.22f});
    return c;
}

// A wooden crate: planks in a frame with a cross brace. Burning tints it toward dark red.
Canvas crate() {
    Canvas c(100, 100);
    c.paint([](float x, float y) { return roundedRect(x, y, 1, 1, 99, 99, 6); }, kWoodOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 5, 5, 95, 95, 3); },
            [](float, float y) { return mix(kWoodLight, kWoodShadow, y / 100.0f); });
    for (float py : {35.0f, 65.0f})
        c.paint([=](float x, float y) { return (x > 5 && x < 95) ? edge(std::abs(y - py) - 1.2f) : 0.0f; },
                Color{kWoodOutline.r, kWoodOutline.g, kWoodOutline.b, 0.5f});
    c.paint(
        [](float x, float y) {
            return std::max(roundedRect(x, y, 5, 5, 95, 17, 2), roundedRect(x, y, 5, 83, 95, 95, 2));
        },
        kWood);
    c.paint(
        [](float x, float y) {
            return std::max(segment(x, y, {14, 22}, {86, 78}, 6), segment(x, y, {86, 22}, {14, 78}, 6));
        },
        kWoodOutline);
    c.paint(
        [](float x, float y) {
            return std::max(segment(x, y, {14, 22}, {86, 78}, 3.5f), segment(x, y, {86, 22}, {14, 78}, 3.5f));
        },
        kWood);
    for (P n : {P{11, 11}, P{89, 11}, P{11, 89}, P{89, 89}})
        c.paint([=](float x, float y) { return circle(x, y, n.x, n.y, 2.5f); }, kWoodOutline);
    return c;
}

// A water bottle: glass with a cork, blue water up to its shoulder, a gloss down one side.
Canvas bottle() {
    Canvas c(60, 100);
    auto body = [](float x, float y, float in) {
        return std::max(roundedRect(x, y, 6 + in, 36 + in, 54 - in, 97 - in, 12 - in),
                        roundedRect(x, y, 21 + in, 12 + in, 39 - in, 44, 4));
    };
    c.paint([&](float x, float y) { return body(x, y, 0); }, kWaterOutline);
    c.paint([&](float x, float y) { return body(x, y, 4); }, Color::hex(0xd8f1ff, 0.85f));
    c.paint([](float x, float y) { return roundedRect(x, y, 10, 50, 50, 93, 9); },
            [](float, float y) { return mix(kWater, kWaterShadow, (y - 50) / 43.0f); });
    c.paint([](float x, float y) { return roundedRect(x, y, 19, 2, 41, 16, 4); }, kWoodOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 22, 4, 38, 14, 3); }, kWood);
    c.paint([](float x, float y) { return roundedRect(x, y, 13, 40, 19, 88, 3); }, Color{1, 1, 1, 0.5f});
    return c;
}

// A bumper: a domed teal cap on a dark spring base; its kick goes out of the dome's top.
Canvas bumper() {
    Canvas c(120, 60);
    c.paint([](float x, float y) { return roundedRect(x, y, 4, 40, 116, 58, 6); }, kGadgetOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 8, 44, 112, 54, 3); }, kGadgetShadow);
    c.paint([](float x, float y) { return y < 46 ? circle(x, y * 1.6f, 60, 72, 58) : 0.0f; }, kGadgetOutline);
    c.paint([](float x, float y) { return y < 42 ? circle(x, y * 1.6f, 60, 72, 52) : 0.0f; },
            [](float, float y) { return mix(kGadgetLight, kGadget, y / 42.0f); });
    c.paint([](float x, float y) { return roundedRect(x, y, 34, 10, 86, 16, 3); }, Color{1, 1, 1, 0.45f});
    return c;
}

// A gravity switch field: faint violet with chevrons pointing up; tiles in both directions.
Canvas reverseField() {
    Canvas c(64, 64);
    c.paint(all, Color::hex(0x8a5cff, 0.22f));
    c.paint(
        [](float x, float y) {
            const float d = std::abs((y - 26) - std::abs(x - 32) * 0.7f);
            return std::abs(x - 32) < 20 ? edge(d - 3.5f) : 0.0f;
        },
        Color::hex(0xd9c8ff, 0.7f));
    return c;
}

// A golden key lying along x, bow on the left.
Canvas key() {
    Canvas c(100, 50);
    auto shape = [](float x, float y, float in) {
        return std::max({circle(x, y, 22, 25, 18 - in), roundedRect(x, y, 34, 20 + in, 94 - in, 30 - in, 3),
                         roundedRect(x, y, 70 + in, 28, 78 - in, 42 - in, 2),
                         roundedRect(x, y, 84 + in, 28, 92 - in, 46 - in, 2)});
    };
    c.paint([&](float x, float y) { return shape(x, y, 0); }, kGoldOutline);
    c.paint([&](float x, float y) { return shape(x, y, 3.5f); },
            [](float x, float y) { return mix(kGoldLight, kGoldShadow, (x * 0.3f + y) / 60.0f); });
    c.paint([](float x, float y) { return circle(x, y, 22, 25, 7); }, kGoldOutline);
    c.paint([](float x, float y) { return circle(x, y, 16, 17, 3.5f); }, Color{1, 1, 1, 0.8f});
    return c;
}

// A door panel: a steel slab in rock tones with bolts and a keyhole, 2.75 x 0.4 units.
Canvas doorPanel() {
    Canvas c(275, 40);
    c.paint([](float x, float y) { return roundedRect(x, y, 1, 1, 274, 39, 5); }, kRockOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 4, 4, 271, 36, 3); },
            [](float, float y) { return mix(kRockLight, kRockShadow, y / 40.0f); });
    for (float bx = 20; bx < 275; bx += 40)
        c.paint([=](float x, float y) { return circle(x, y, bx, 20, 3); }, kRockOutline);
    c.paint(
        [](float x, float y) {
            return std::max(circle(x, y, 137.5f, 16, 5), roundedRect(x, y, 135.5f, 16, 139.5f, 30, 1));
        },
        kGoldShadow);
    return c;
}

// A door's side marker: a white lamp in a dark socket; tinted red shut and green open.
Canvas doorMarker() {
    Canvas c(30, 60);
    c.paint([](float x, float y) { return roundedRect(x, y, 1, 1, 29, 59, 8); }, kRockOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 6, 6, 24, 54, 5); },
            [](float, float y) { return mix(kWhite, Color::hex(0xb0b0b0), y / 60.0f); });
    c.paint([](float x, float y) { return roundedRect(x, y, 9, 9, 13, 30, 2); }, Color{1, 1, 1, 0.8f});
    return c;
}

// A disposal grate: bars over a red glow; whatever falls in is gone.
Canvas grate() {
    Canvas c(64, 64);
    c.paint(all, [](float, float y) { return mix(kHeatRed, kHeatDeep, y / 64.0f); });
    c.paint(
        [](float x, float) {
            const float m = std::fmod(x, 16.0f);
            return edge(std::abs(m - 8.0f) - 3.0f);
        },
        kRockOutline);
    c.paint([](float, float y) { return y < 5 ? 1.0f : 0.0f; }, kRockOutline);
    return c;
}

// A spawner pad: a teal hatch with an arrow pointing the way its clone appears.
Canvas spawnerPad() {
    Canvas c(100, 40);
    c.paint([](float x, float y) { return roundedRect(x, y, 1, 1, 99, 39, 10); }, kGadgetOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 5, 5, 95, 35, 7); },
            [](float, float y) { return mix(kGadgetLight, kGadgetShadow, y / 40.0f); });
    c.paint([](float x, float y) { return polygon(x, y, {{62, 10}, {82, 20}, {62, 30}}); }, kGadgetOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 20, 17, 64, 23, 2); }, kGadgetOutline);
    return c;
}

// A flame lick, white so particles tint it: round at the foot, pointed at the top.
Canvas flame() {
    Canvas c(32, 32);
    c.paint(
        [](float x, float y) {
            const float w = 12.0f * std::sqrt(std::clamp((y - 2) / 28.0f, 0.0f, 1.0f));
            return y > 2 && y < 30 ? edge(std::abs(x - 16) - w) * std::clamp((30 - y) / 6.0f, 0.0f, 1.0f)
                                   : 0.0f;
        },
        Color{1, 1, 1, 0.85f});
    c.paint([](float x, float y) { return circle(x, y, 16, 22, 5); }, kWhite);
    return c;
}

// A water drop, white so particles tint it.
Canvas drop() {
    Canvas c(24, 24);
    c.paint(
        [](float x, float y) {
            return std::max(circle(x, y, 12, 15, 7), polygon(x, y, {{12, 2}, {18.5f, 13}, {5.5f, 13}}));
        },
        kWhite);
    return c;
}

// The space backdrop: deep blue with violet clouds and stars, seamless on all four edges.
Canvas spaceBackdrop() {
    Canvas c(800, 800);
    c.paint(all, [](float x, float y) {
        // Sums of whole waves across the picture wrap exactly at its edges.
        const float u = x / 800.0f * 2 * kPi, v = y / 800.0f * 2 * kPi;
        const float cloud = 0.5f + 0.25f * std::sin(u + 2 * v) + 0.15f * std::sin(3 * u - v + 1) +
                            0.1f * std::cos(2 * u + 3 * v);
        return mix(mix(kSpaceDeep, kSpace, cloud), kNebula, std::max(0.0f, cloud - 0.62f) * 1.6f);
    });
    std::uint32_t s = 12345u;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 260; ++i) {
        const float sx = next() * 800, sy = next() * 800, r = 0.6f + next() * next() * 2.6f;
        const Color star{1, 1, 0.9f + 0.1f * next(), 0.5f + 0.5f * next()};
        for (float ox : {-800.0f, 0.0f, 800.0f})
            for (float oy : {-800.0f, 0.0f, 800.0f}) {
                if (sx + ox < -8 || sx + ox > 808 || sy + oy < -8 || sy + oy > 808) continue;
                c.paint([=](float x, float y) { return circle(x, y, sx + ox, sy + oy, r); }, star);
            }
    }
    return c;
}

} // namespace pieceart

using namespace pieceart;

int drawPiecePictures(const std::filesystem::path& root) {
    std::pair<const char*, Canvas> items[] = {
        {"Pickups/ruby", ruby()},
        {"Pickups/rubyglow", glow(100)},
        {"Pieces/barrel", barrel()},
        {"Pieces/crate", crate()},
        {"Pieces/bottle", bottle()},
        {"Pieces/bumper", bumper()},
        {"Pieces/reverse", reverseField()},
        {"Pieces/key", key()},
        {"Pieces/door", doorPanel()},
        {"Pieces/doormarker", doorMarker()},
        {"Pieces/grate", grate()},
        {"Pieces/spawner", spawnerPad()},
        {"Effects/flame", flame()},
        {"Effects/drop", drop()},
        {"Background/space", spaceBackdrop()},
    };
    int failed = 0;
    for (auto& [path, picture] : items)
        if (!picture.save(root / (std::string(path) + ".png"))) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path);
            ++failed;
        }
    return failed;
}

} // namespace assetgen
