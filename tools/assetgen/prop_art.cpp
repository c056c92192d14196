#include "prop_art.h"

#include "palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

using core::Color;
using namespace palette;

// Dim amethyst, a stone colour: far from the teal of gadgets and the red of heat.
constexpr Color kCrystalLight = Color::hex(0x8a70a8);
constexpr Color kCrystal = Color::hex(0x5a4470);
constexpr Color kCrystalShadow = Color::hex(0x2e2240);
constexpr Color kCrystalOutline = Color::hex(0x180f22);

// Distance from (x, y) to the segment a-b.
float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// Coverage of a rounded drape hanging from (cx, top), `half` wide and `length` long, its foot a
// half circle, grown by `grow` pixels all round (for its outline). Round feet and no tips, so a
// drape never reads as a spike.
float drape(float x, float y, float cx, float top, float half, float length, float grow) {
    const float foot = top + length - half;
    const float d = y < foot ? std::abs(x - cx) - half : std::hypot(x - cx, y - foot) - half;
    return y < top - grow ? 0.0f : edge(d - grow);
}

// Coverage of a crystal: a long six-sided prism seen side on, from its foot (fx, fy) along the
// angle a (radians from straight up), `len` long, `half` wide, with a pointed top.
float prism(float x, float y, float fx, float fy, float a, float len, float half, float grow) {
    const float ux = std::sin(a), uy = -std::cos(a); // along the crystal, up the picture
    const float u = (x - fx) * ux + (y - fy) * uy, v = (x - fx) * uy - (y - fy) * ux;
    const float tip = len * 0.25f;
    const float w = (u < len - tip ? half : half * (len - u) / tip) + grow;
    if (u < -grow || u > len + grow) return 0.0f;
    return edge(std::abs(v) - w);
}

} // namespace

Canvas stalactites() {
    Canvas c(300, 140);
    struct Lobe {
        float x, half, length;
    };
    // Wide, short and round-footed: cooled rock that ran down the wall and set, darker than the wall.
    const std::array<Lobe, 6> lobes{
        {{34, 24, 70}, {84, 20, 52}, {132, 28, 96}, {182, 19, 48}, {226, 25, 80}, {270, 20, 58}}};
    auto lip = [](float x, float y) { return edge(y - 22 - 6 * std::sin(x / 23.0f)); };
    c.paint(lip, kRockOutline);
    for (const Lobe& l : lobes)
        c.paint([=](float x, float y) { return drape(x, y, l.x, 10, l.half, l.length, 3); }, kRockOutline);
    auto shade = [](float, float y) { return mix(kRock, kRockShadow, std::clamp(y / 110.0f, 0.0f, 1.0f)); };
    c.paint([&](float x, float y) { return edge(y - 19 - 6 * std::sin(x / 23.0f)); }, shade);
    for (const Lobe& l : lobes) {
        c.paint([=](float x, float y) { return drape(x, y, l.x, 10, l.half, l.length, 0); }, shade);
        // A soft lit left flank and a groove down each, like set drips.
        c.paint(
            [=](float x, float y) {
                return drape(x, y, l.x - l.half * 0.45f, 14, l.half * 0.3f, l.length * 0.75f, 0);
            },
            Color{kRockLight.r, kRockLight.g, kRockLight.b, 0.45f});
        c.paint(
            [=](float x, float y) { return drape(x, y, l.x + l.half * 0.3f, 18, 2.0f, l.length * 0.6f, 0); },
            Color{kRockOutline.r, kRockOutline.g, kRockOutline.b, 0.35f});
    }
    return c;
}

Canvas crystals() {
    Canvas c(200, 200);
    struct Shard {
        float foot, angle, len, half;
    };
    const std::array<Shard, 5> shards{{{70, -0.55f, 95, 13},
                                       {130, 0.5f, 105, 14},
                                       {88, -0.15f, 150, 17},
                                       {112, 0.2f, 130, 15},
                                       {100, 0.0f, 70, 12}}};
    for (const Shard& s : shards)
        c.paint([=](float x, float y) { return prism(x, y, s.foot, 196, s.angle, s.len, s.half, 3); },
                kCrystalOutline);
    for (const Shard& s : shards) {
        c.paint([=](float x, float y) { return prism(x, y, s.foot, 196, s.angle, s.len, s.half, 0); },
                [](float, float y) {
                    const float t = std::clamp(y / 200.0f, 0.0f, 1.0f);
                    return t < 0.5f ? mix(kCrystalLight, kCrystal, t * 2)
                                    : mix(kCrystal, kCrystalShadow, t * 2 - 1);
                });
        // The lit facet down one side, and a gloss near the top.
        c.paint([=](float x,
                    float y) { return prism(x, y, s.foot, 196, s.angle, s.len * 0.9f, s.half * 0.35f, 0); },
                Color{kCrystalLight.r, kCrystalLight.g, kCrystalLight.b, 0.6f});
    }
    // The rock they grow from.
    c.paint([](float x, float y) { return circle(x, y, 100, 215, 48); }, kRockOutline);
    c.paint([](float x, float y) { return circle(x, y, 100, 217, 45); },
            [](float, float y) { return mix(kRockLight, kRock, std::clamp((y - 170) / 30.0f, 0.0f, 1.0f)); });
    return c;
}

Canvas boulders() {
    Canvas c(240, 120);
    struct Stone {
        float x, y, r;
    };
    const std::array<Stone, 6> stones{
        {{40, 92, 28}, {200, 95, 25}, {90, 80, 40}, {150, 84, 36}, {120, 45, 26}, {62, 52, 18}}};
    for (const Stone& s : stones) {
        c.paint([=](float x, float y) { return circle(x, y, s.x, s.y, s.r + 3); }, kRockOutline);
        c.paint([=](float x, float y) { return circle(x, y, s.x, s.y, s.r); },
                [=](float, float y) {
                    return mix(kRockLight, kRockShadow, std::clamp((y - s.y + s.r) / (2 * s.r), 0.0f, 1.0f));
                });
        c.paint(
            [=](float x, float y) { return circle(x, y, s.x - s.r * 0.35f, s.y - s.r * 0.4f, s.r * 0.3f); },
            Color{kRockLight.r, kRockLight.g, kRockLight.b, 0.6f});
    }
    return c;
}

Canvas cracks() {
    Canvas c(200, 200);
    // One zigzag down the picture with two branches, glowing faintly from within.
    const std::array<std::array<float, 2>, 7> trunk{
        {{96, 4}, {110, 40}, {88, 76}, {104, 112}, {84, 148}, {100, 176}, {92, 198}}};
    const std::array<std::array<float, 4>, 4> branches{
        {{110, 40, 150, 58}, {150, 58, 172, 96}, {88, 76, 46, 98}, {104, 112, 140, 140}}};
    auto crack = [&](float width) {
        return [&, width](float x, float y) {
            float d = 1e9f;
            for (size_t i = 0; i + 1 < trunk.size(); ++i)
                d = std::min(
                    d, segmentDistance(x, y, trunk[i][0], trunk[i][1], trunk[i + 1][0], trunk[i + 1][1]));
            for (const auto& b : branches)
                d = std::min(d, segmentDistance(x, y, b[0], b[1], b[2], b[3]) + 1.5f);
            return edge(d - width);
        };
    };
    c.paint(crack(9), Color{kEmberDim.r, kEmberDim.g, kEmberDim.b, 0.25f});
    c.paint(crack(4), kRockOutline);
    c.paint(crack(1.5f), Color{kEmberDim.r, kEmberDim.g, kEmberDim.b, 0.9f});
    return c;
}

} // namespace assetgen
