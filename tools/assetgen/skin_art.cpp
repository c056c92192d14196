#include "skin_art.h"

#include "palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace assetgen {

namespace {

using core::Color;
using palette::kWhite;
using Paint = std::function<Color(float x, float y)>;

// Coverage of a stroke of width w from (ax, ay) to (bx, by), with round ends.
float stroke(float x, float y, float ax, float ay, float bx, float by, float w) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return edge(std::hypot(x - ax - t * dx, y - ay - t * dy) - w * 0.5f);
}

// Coverage of a ring of radius r and width w around (cx, cy).
float ring(float x, float y, float cx, float cy, float r, float w) {
    return edge(std::abs(std::hypot(x - cx, y - cy) - r) - w * 0.5f);
}

// Smooth bands of colours across t in [0, 1].
Color bands(const std::vector<Color>& colours, float t, float softness) {
    const float n = static_cast<float>(colours.size());
    const float u = std::clamp(t, 0.0f, 0.9999f) * n;
    const int i = static_cast<int>(u);
    const float f = u - static_cast<float>(i);
    if (f > 1.0f - softness && i + 1 < static_cast<int>(colours.size()))
        return mix(colours[i], colours[i + 1], (f - (1.0f - softness)) / softness * 0.5f);
    if (f < softness && i > 0) return mix(colours[i - 1], colours[i], 0.5f + f / softness * 0.5f);
    return colours[i];
}

const std::vector<Color> kRainbow = {Color::hex(0xe53935), Color::hex(0xfb8c00), Color::hex(0xfdd835),
                                     Color::hex(0x43a047), Color::hex(0x1e88e5), Color::hex(0x8e24aa)};

// ---- Balls: 200 x 200, body radius 90 inside a 6-pixel outline.

constexpr float kBallC = 100.0f, kBallR = 90.0f, kBallRim = 6.0f;

float inBall(float x, float y) {
    return circle(x, y, kBallC, kBallC, kBallR);
}

// A ball skin: the outline, the body, the details painted inside the body, then the shade and gloss.
Canvas ballSkin(
    Color outline, const Paint& body, const std::function<void(Canvas&)>& details = [](Canvas&) {}) {
    Canvas c(200, 200);
    c.paint([](float x, float y) { return circle(x, y, kBallC, kBallC, kBallR + kBallRim); }, outline);
    c.paint(inBall, body);
    details(c);
    // Darker toward the foot and the rim, so the ball reads round.
    c.paint(inBall, [](float x, float y) {
        const float d = std::hypot(x - kBallC, y - kBallC) / kBallR;
        const float foot = std::clamp((y - 70.0f) / 120.0f, 0.0f, 1.0f);
        return Color{0, 0, 0, 0.38f * foot * foot + 0.22f * d * d * d};
    });
    c.paint([](float x, float y) { return std::min(inBall(x, y), circle(x, y, 70, 64, 24)); },
            Color{1, 1, 1, 0.32f});
    c.paint([](float x, float y) { return circle(x, y, 62, 56, 9); }, Color{1, 1, 1, 0.6f});
    return c;
}

Paint topToFoot(Color top, Color foot) {
    return [=](float, float y) { return mix(top, foot, (y - 10.0f) / 180.0f); };
}

// Paints a detail clipped to the body.
void inside(Canvas& c, const std::function<float(float, float)>& shape, Color colour) {
    c.paint([shape](float x, float y) { return std::min(inBall(x, y), shape(x, y)); }, colour);
}

Canvas ballNormal() {
    return ballSkin(Color::hex(0x4a1a04), topToFoot(Color::hex(0xffc266), Color::hex(0xe0531a)));
}

Canvas ballTennis() {
    return ballSkin(
        Color::hex(0x3f4d08), topToFoot(Color::hex(0xf0ff7a), Color::hex(0xa9cc1e)), [](Canvas& c) {
            // Felt: faint speckles, then the two curved white seams of a tennis ball.
            for (int i = 0; i < 40; ++i) {
                const float sx = static_cast<float>((i * 53) % 170 + 15),
                            sy = static_cast<float>((i * 97) % 170 + 15);
                inside(
                    c, [=](float x, float y) { return circle(x, y, sx, sy, 3.0f); },
                    Color{1, 1, 0.8f, 0.25f});
            }
            inside(
                c, [](float x, float y) { return ring(x, y, -22, 100, 88, 9); }, Color::hex(0xfafaf2));
            inside(
                c, [](float x, float y) { return ring(x, y, 222, 100, 88, 9); }, Color::hex(0xfafaf2));
        });
}

Canvas ballBasket() {
    return ballSkin(Color::hex(0x2e1204), topToFoot(Color::hex(0xf7a24a), Color::hex(0xc2560f)),
                    [](Canvas& c) {
                        const Color seam = Color::hex(0x2a1206);
                        inside(
                            c, [](float x, float y) { return stroke(x, y, 100, 0, 100, 200, 6); }, seam);
                        inside(
                            c, [](float x, float y) { return stroke(x, y, 0, 100, 200, 100, 6); }, seam);
                        inside(
                            c, [](float x, float y) { return ring(x, y, -38, 100, 104, 6); }, seam);
                        inside(
                            c, [](float x, float y) { return ring(x, y, 238, 100, 104, 6); }, seam);
                    });
}

// "rb": a red and blue ball, split on the diagonal by a white band.
Canvas ballRedBlue() {
    return ballSkin(
        Color::hex(0x140c2a),
        [](float x, float y) {
            const Color red = mix(Color::hex(0xff5a4e), Color::hex(0xc62828), y / 200.0f);
            const Color blue = mix(Color::hex(0x4f8dff), Color::hex(0x1742b0), y / 200.0f);
            return x + y < 200.0f ? red : blue;
        },
        [](Canvas& c) {
            inside(
                c, [](float x, float y) { return stroke(x, y, 0, 200, 200, 0, 14); }, Color::hex(0xf4f4f4));
        });
}

Canvas ballEight() {
    return ballSkin(
        Color::hex(0x000000), topToFoot(Color::hex(0x3a3a46), Color::hex(0x0a0a10)), [](Canvas& c) {
            inside(
                c, [](float x, float y) { return circle(x, y, 100, 92, 40); }, Color::hex(0xf6f6f2));
            const Color ink = Color::hex(0x111114);
            c.paint([](float x, float y) { return ring(x, y, 100, 76, 10, 7); }, ink);
            c.paint([](float x, float y) { return ring(x, y, 100, 102, 14, 7); }, ink);
        });
}

Canvas ballRainbow() {
    return ballSkin(Color::hex(0x2a1040),
                    [](float, float y) { return bands(kRainbow, (y - 10.0f) / 180.0f, 0.12f); });
}

// ---- Flippers: 520 x 60, body inset 5 pixels inside the outline.

constexpr float kFlipW = 520.0f, kFlipH = 60.0f, kFlipRim = 5.0f;

float inBar(float x, float y) {
    return roundedRect(x, y, kFlipRim, kFlipRim, kFlipW - kFlipRim, kFlipH - kFlipRim,
                       kFlipH * 0.5f - kFlipRim);
}

Canvas flipSkin(
    Color outline, const Paint& body, const std::function<void(Canvas&)>& details = [](Canvas&) {}) {
    Canvas c(static_cast<int>(kFlipW), static_cast<int>(kFlipH));
    c.paint(
        [](float x, float y) {
            return roundedRect(x, y, 0.5f, 0.5f, kFlipW - 0.5f, kFlipH - 0.5f, kFlipH * 0.5f);
        },
        outline);
    c.paint(inBar, body);
    details(c);
    c.paint(inBar, [](float, float y) {
        const float foot = std::clamp((y - 28.0f) / 27.0f, 0.0f, 1.0f);
        return Color{0, 0, 0, 0.35f * foot};
    });
    c.paint([](float x, float y) { return roundedRect(x, y, 26, 11, kFlipW - 26, 21, 5); },
            Color{1, 1, 1, 0.38f});
    return c;
}

void onBar(Canvas& c, const std::function<float(float, float)>& shape, Color colour) {
    c.paint([shape](float x, float y) { return std::min(inBar(x, y), shape(x, y)); }, colour);
}

Canvas flipNormal() {
    return flipSkin(Color::hex(0x0a2748), [](float, float y) {
        return mix(Color::hex(0x74dcff), Color::hex(0x1e78d8), (y - 5.0f) / 50.0f);
    });
}

// "tris": a row of falling-block squares, each with a bevel.
Canvas flipTris() {
    return flipSkin(
        Color::hex(0x101024), [](float, float) { return Color::hex(0x101024); },
        [](Canvas& c) {
            const std::array<Color, 7> colours = {
                Color::hex(0x00c8e0), Color::hex(0xffd600), Color::hex(0xa23bd6), Color::hex(0x43c04a),
                Color::hex(0xf0403a), Color::hex(0x2f6bff), Color::hex(0xff9100)};
            const float size = 50.0f, x0 = 10.0f;
            for (int i = 0; i < 10; ++i) {
                const float bx = x0 + static_cast<float>(i) * size, by = 5.0f;
                const Color base = colours[static_cast<size_t>(i) % colours.size()];
                auto block = [=](float x, float y) {
                    return roundedRect(x, y, bx + 2, by + 2, bx + size - 2, by + size - 2, 3);
                };
                onBar(c, block, base);
                onBar(
                    c,
                    [=](float x, float y) {
                        return std::min(block(x, y), edge(std::min(x - bx, y - by) - 9.0f));
                    },
                    mix(base, kWhite, 0.45f));
                onBar(
                    c,
                    [=](float x, float y) {
                        return std::min(block(x, y), edge(std::min(bx + size - x, by + size - y) - 9.0f));
                    },
                    mix(base, Color::hex(0x000000), 0.35f));
            }
        });
}

Canvas flipRuby() {
    return flipSkin(
        Color::hex(0x3a0414),
        [](float x, float y) {
            const Color c = mix(Color::hex(0xff4d6d), Color::hex(0x9b0a2a), (y - 5.0f) / 50.0f);
            // Cut facets: slanted bands alternately lighter and darker.
            const float f = std::fmod(x + y * 1.4f, 64.0f);
            return f < 32.0f ? mix(c, kWhite, 0.14f) : mix(c, Color::hex(0x400010), 0.18f);
        },
        [](Canvas& c) {
            for (float sx : {120.0f, 330.0f})
                onBar(
                    c,
                    [=](float x, float y) {
                        return std::max(stroke(x, y, sx - 12, 22, sx + 12, 22, 3),
                                        stroke(x, y, sx, 10, sx, 34, 3));
                    },
                    Color{1, 0.9f, 0.95f, 0.85f});
        });
}

Canvas flipRainbow() {
    return flipSkin(Color::hex(0x2a1040),
                    [](float x, float) { return bands(kRainbow, (x - 5.0f) / 510.0f, 0.25f); });
}

Canvas flipBlueRed() {
    return flipSkin(Color::hex(0x1a1030), [](float x, float y) {
        const Color across = mix(Color::hex(0x2f6bff), Color::hex(0xf0302a), (x - 20.0f) / 480.0f);
        return mix(mix(across, kWhite, 0.25f), across, (y - 5.0f) / 30.0f);
    });
}

// "chromis": polished chrome, bright and dark reflections across the bar.
Canvas flipChrome() {
    return flipSkin(Color::hex(0x1e242a), [](float x, float y) {
        const float t = (y - 5.0f) / 50.0f;
        Color c = t < 0.45f ? mix(Color::hex(0xfbfdff), Color::hex(0x9aa6b2), t / 0.45f)
                            : mix(Color::hex(0x4c5762), Color::hex(0xc9d2db), (t - 0.45f) / 0.55f);
        const float streak = std::fmod(x * 0.9f + y * 2.0f, 170.0f);
        if (streak < 14.0f) c = mix(c, kWhite, 0.45f);
        return c;
    });
}

// Seven-segment digits: segments a b c d e f g.
void digit(Canvas& c, char d, float x0, float y0, float w, float h, float width, Color ink) {
    static const std::array<const char*, 10> lit = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                                    "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    const float xm = h * 0.5f;
    struct Seg {
        char name;
        float ax, ay, bx, by;
    };
    const Seg segs[] = {{'a', 0, 0, w, 0},  {'b', w, 0, w, xm}, {'c', w, xm, w, h}, {'d', 0, h, w, h},
                        {'e', 0, xm, 0, h}, {'f', 0, 0, 0, xm}, {'g', 0, xm, w, xm}};
    for (const Seg& s : segs) {
        bool on = false;
        for (const char* p = lit[static_cast<size_t>(d - '0')]; *p; ++p)
            on |= *p == s.name;
        if (!on) continue;
        c.paint(
            [=](float x, float y) { return stroke(x, y, x0 + s.ax, y0 + s.ay, x0 + s.bx, y0 + s.by, width); },
            ink);
    }
}

// "mile": the gold flipper earned at a height of 1000, with the number on it.
Canvas flipMile() {
    using namespace palette;
    return flipSkin(
        kGoldOutline, [](float, float y) { return mix(kGoldLight, kGoldShadow, (y - 5.0f) / 50.0f); },
        [](Canvas& c) {
            const float w = 18.0f, h = 30.0f, gap = 14.0f;
            const float x0 = kFlipW * 0.5f - (4 * w + 3 * gap) * 0.5f;
            const char* text = "1000";
            for (int i = 0; i < 4; ++i)
                digit(c, text[i], x0 + static_cast<float>(i) * (w + gap), 15.0f, w, h, 6.0f, kGoldOutline);
            for (float sx : {60.0f, 460.0f})
                c.paint(
                    [=](float x, float y) {
                        return std::max(stroke(x, y, sx - 11, 30, sx + 11, 30, 4),
                                        stroke(x, y, sx, 19, sx, 41, 4));
                    },
                    Color{1, 1, 1, 0.85f});
        });
}

} // namespace

std::vector<SkinPicture> skinPictures() {
    std::vector<SkinPicture> out;
    out.push_back({"Skins/Ball/ballnormal", ballNormal()});
    out.push_back({"Skins/Ball/tennis", ballTennis()});
    out.push_back({"Skins/Ball/basketball", ballBasket()});
    out.push_back({"Skins/Ball/rb", ballRedBlue()});
    out.push_back({"Skins/Ball/eightball", ballEight()});
    out.push_back({"Skins/Ball/ballrainbow", ballRainbow()});
    out.push_back({"Skins/Flip/flipnormal", flipNormal()});
    out.push_back({"Skins/Flip/fliptris", flipTris()});
    out.push_back({"Skins/Flip/flipruby", flipRuby()});
    out.push_back({"Skins/Flip/fliprainbow", flipRainbow()});
    out.push_back({"Skins/Flip/flipgradbluered", flipBlueRed()});
    out.push_back({"Skins/Flip/flipchromis", flipChrome()});
    out.push_back({"Skins/Flip/flipmile", flipMile()});
    return out;
}

} // namespace assetgen
