#include "pictures.h"

#include "canvas.h"
#include "climb_art.h"
#include "gadget_art.h"
#include "hub_art.h"
#include "icon_art.h"
#include "menu_art.h"
#include "palette.h"
#include "prop_art.h"
#include "skin_art.h"
#include "thruster_art.h"
#include "tutorial_art.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace assetgen {

namespace {

using core::Color;
using palette::kWhite;

const Color kShadow{0, 0, 0, 0.25f};

// A shiny knob: body colour, darker rim, a highlight up and to the left.
Canvas ball(Color body, Color rim) {
    Canvas c(100, 100);
    c.paint([](float x, float y) { return circle(x, y, 50, 50, 48); },
            [&](float x, float y) {
                float d = std::hypot(x - 50, y - 50) / 48.0f;
                return mix(body, rim, d * d);
            });
    c.paint([](float x, float y) { return circle(x, y, 36, 34, 13); }, Color{1, 1, 1, 0.55f});
    return c;
}

Canvas stoneTile() {
    Canvas c(100, 100);
    const Color base = Color::hex(0x5b4a8a), dark = Color::hex(0x3c2f63);
    c.paint([](float, float) { return 1.0f; }, [&](float, float y) { return mix(base, dark, y / 100.0f); });
    // Two bricks per row, rows offset.
    for (int row = 0; row < 2; ++row)
        for (int i = -1; i < 2; ++i) {
            float x0 = i * 50.0f + (row ? 25.0f : 0.0f), y0 = row * 50.0f;
            c.paint([=](float x, float y) { return roundedRect(x, y, x0 + 3, y0 + 3, x0 + 47, y0 + 47, 6); },
                    Color::hex(0x7a66b3, 0.55f));
        }
    c.paint([](float, float y) { return y < 6 ? 1.0f : 0.0f; }, Color::hex(0x9fe870));
    return c;
}

Canvas roundedBox(int w, int h, float radius, Color fill, Color border, float borderWidth) {
    Canvas c(w, h);
    float W = static_cast<float>(w), H = static_cast<float>(h);
    c.paint([=](float x, float y) { return roundedRect(x, y, 0.5f, 0.5f, W - 0.5f, H - 0.5f, radius); },
            border);
    c.paint(
        [=](float x, float y) {
            return roundedRect(x, y, borderWidth, borderWidth, W - borderWidth, H - borderWidth,
                               radius - borderWidth);
        },
        fill);
    return c;
}

// The same box held down: darker, and its face sunk by `sink` pixels, as a key pressed into the
// screen, so the picture moves with the label that sinks by the same amount.
Canvas pressedBox(int w, int h, float radius, Color fill, Color border, float borderWidth, float sink) {
    Canvas c(w, h);
    float W = static_cast<float>(w), H = static_cast<float>(h);
    c.paint(
        [=](float x, float y) { return roundedRect(x, y, 0.5f, sink + 0.5f, W - 0.5f, H - 0.5f, radius); },
        border);
    c.paint(
        [=](float x, float y) {
            return roundedRect(x, y, borderWidth, sink + borderWidth, W - borderWidth, H - borderWidth,
                               radius - borderWidth);
        },
        fill);
    return c;
}

Canvas check() {
    Canvas c(64, 64);
    auto stroke = [](float x, float y, float ax, float ay, float bx, float by, float r) {
        float dx = bx - ax, dy = by - ay;
        float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return edge(std::hypot(x - ax - t * dx, y - ay - t * dy) - r);
    };
    c.paint(
        [&](float x, float y) {
            return std::max(stroke(x, y, 12, 34, 26, 48, 6), stroke(x, y, 26, 48, 52, 16, 6));
        },
        kWhite);
    return c;
}

// Chevrons pointing along +u, for scrolling slider bands.
Canvas arrows() {
    Canvas c(64, 32);
    c.paint([](float, float) { return 1.0f; }, Color::hex(0x26c6da));
    c.paint([](float x, float y) { return edge(std::abs(std::abs(y - 16) + 24 - x) - 5); }, kWhite);
    return c;
}

Canvas stripes() {
    Canvas c(64, 32);
    c.paint([](float, float) { return 1.0f; }, Color::hex(0xf5f5f5));
    c.paint([](float x, float y) { return (y < 5 || y > 27) ? 1.0f : (x > 28 && x < 36 ? 0.6f : 0.0f); },
            Color::hex(0x8d99ae));
    return c;
}

Canvas solid(Color c0) {
    Canvas c(4, 4);
    c.paint([](float, float) { return 1.0f; }, c0);
    return c;
}

// A loading-screen background: a tall gradient with a glowing band of lava and a few embers.
Canvas loadingScreen(Color top, Color bottom, Color glow, int seed) {
    Canvas c(270, 480);
    c.paint([](float, float) { return 1.0f; }, [&](float, float y) { return mix(top, bottom, y / 480.0f); });
    c.paint([](float x,
               float y) { return edge(420 + 10 * std::sin(x / 270.0f * 3 * std::numbers::pi_v<float>) - y); },
            glow);
    for (int i = 0; i < 9; ++i) {
        const float ex = static_cast<float>((seed * 37 + i * 71) % 250 + 10);
        const float ey = static_cast<float>((seed * 53 + i * 97) % 360 + 30);
        const float er = 2.0f + static_cast<float>((i + seed) % 3);
        c.paint([=](float x, float y) { return circle(x, y, ex, ey, er); },
                Color{glow.r, glow.g, glow.b, 0.6f});
    }
    return c;
}

} // namespace

int drawPictures(const std::filesystem::path& root) {
    struct Item {
        const char* path;
        Canvas picture;
    };
    Item items[] = {
        {"Demo/ground", stoneTile()},
        {"Demo/zone", roundedBox(100, 100, 12, Color{1, 1, 1, 0.18f}, Color{1, 1, 1, 0.7f}, 5)},
        {"Lava/lava", lavaSurface()},
        {"Lava/pool", lavaPool()},
        {"Coins/coin", goldCoin()},
        {"Background/volcano", volcanoBackdrop()},
        {"Background/cavern", cavernBackdrop()},
        {"Rock/blocks", rockTile()},
        {"Props/stalactites", stalactites()},
        {"Props/crystals", crystals()},
        {"Props/boulders", boulders()},
        {"Props/cracks", cracks()},
        {"Hazards/spikes", spikeTile()},
        {"Gadgets/bar", gadgetBar(320, 36)},
        {"Gadgets/hub", gadgetHub()},
        {"Effects/spark", spark()},
        {"Lines/arrows", arrows()},
        {"Lines/rail", stripes()},
        {"UI/white", solid(kWhite)},
        {"UI/panel", roundedBox(200, 200, 36, Color::hex(0x24305e, 0.92f), Color::hex(0x8fb8ff), 5)},
        {"UI/button", roundedBox(240, 96, 40, Color::hex(0xffb300), Color::hex(0xfff1c1), 5)},
        // The run's pause button at the size it is shown (150 canvas units): one copy, not nine.
        {"UI/squarebutton", roundedBox(150, 150, 40, Color::hex(0xffb300), Color::hex(0xfff1c1), 5)},
        {"UI/squarebuttondown", pressedBox(150, 150, 40, Color::hex(0xc98700), Color::hex(0xd8c89a), 5, 5)},
        {"UI/track", roundedBox(200, 24, 12, Color::hex(0x1a2244), Color::hex(0x8fb8ff), 3)},
        {"UI/knob", ball(Color::hex(0xffffff), Color::hex(0xb0bec5))},
        {"UI/box", roundedBox(64, 64, 14, Color::hex(0x1a2244), Color::hex(0x8fb8ff), 4)},
        {"UI/check", check()},
        {"UI/music", musicIcon(false)},
        {"UI/musicoff", musicIcon(true)},
        {"UI/sound", soundIcon(false)},
        {"UI/soundoff", soundIcon(true)},
        {"UI/gear", gearIcon()},
        {"Icon/lavaclimb", appIcon()},
        // The browser's app: the home screen's icons (the page takes them out of the packed files).
        {"Web/icon-192", appIcon(192)},
        {"Web/icon-512", appIcon(512)},
        {"Web/icon-maskable-512", appIcon(512, true)},
        {"Rubies/Shapes/circle", rubyShapeIcon("circle")},
        {"Rubies/Shapes/triangle", rubyShapeIcon("triangle")},
        {"Rubies/Shapes/square", rubyShapeIcon("square")},
        {"Rubies/Shapes/diamond", rubyShapeIcon("diamond")},
        {"Rubies/Shapes/star", rubyShapeIcon("star")},
        {"Rubies/Shapes/hexagon", rubyShapeIcon("hexagon")},
        {"UI/shadow", roundedBox(100, 100, 30, kShadow, kShadow, 0)},
        {"Loading/screen1",
         loadingScreen(Color::hex(0x1b1f3b), Color::hex(0x5b1a2e), Color::hex(0xff9f1c), 1)},
        {"Loading/screen2",
         loadingScreen(Color::hex(0x102a43), Color::hex(0x3c2f63), Color::hex(0xffd23f), 2)},
        {"Loading/screen3",
         loadingScreen(Color::hex(0x2d0b2e), Color::hex(0x7a1f1f), Color::hex(0xff6b35), 3)},
    };
    int failed = 0;
    auto named = skinPictures();
    for (auto& more : tutorialPictures())
        named.push_back(std::move(more));
    for (auto& t : thrusterPictures())
        named.push_back({t.path, std::move(t.picture)});
    for (auto& h : hubPictures())
        named.push_back({h.path, std::move(h.picture)});
    for (auto& m : menuPictures())
        named.push_back({m.path, std::move(m.picture)});
    for (auto& skin : named)
        if (!skin.picture.save(root / (skin.path + ".png"))) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", skin.path.c_str());
            ++failed;
        }
    for (auto& g : gadgetPictures())
        if (!g.picture.save(root / (g.path + ".png"))) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", g.path.c_str());
            ++failed;
        }
    for (auto& it : items)
        if (!it.picture.save(root / (std::string(it.path) + ".png"))) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", it.path);
            ++failed;
        }
    return failed;
}

} // namespace assetgen
