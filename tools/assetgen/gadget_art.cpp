#include "gadget_art.h"

#include "palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

using core::Color;
using namespace palette;

constexpr float kGadgetPi = std::numbers::pi_v<float>;

// Coverage of a ring between radii r0 and r1.
float gadgetRing(float x, float y, float cx, float cy, float r0, float r1) {
    const float d = std::hypot(x - cx, y - cy);
    return std::min(edge(d - r1), edge(r0 - d));
}

// Coverage of a stroke from a to b, r wide on each side.
float gadgetStroke(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return edge(std::hypot(x - ax - t * dx, y - ay - t * dy) - r);
}

// A gadgetHorseshoe opening downward: the upper half of a ring and two legs, in pixels of a 100 canvas.
float gadgetHorseshoe(float x, float y) {
    const float arch = y <= 50 ? gadgetRing(x, y, 50, 50, 12, 26) : 0.0f;
    const float legs = (y > 49 && y < 76) ? std::max(std::min(edge(24 - x), edge(x - 38)),
                                                     std::min(edge(62 - x), edge(x - 76)))
                                          : 0.0f;
    return std::max(arch, legs);
}

// A round magnet, 1 unit across: a teal disc with the gadgetHorseshoe raised on it and hot poles.
Canvas magnet(bool cracked) {
    Canvas c(100, 100);
    c.paint([](float x, float y) { return circle(x, y, 50, 50, 49); }, kGadgetOutline);
    c.paint([](float x, float y) { return circle(x, y, 50, 50, 44); },
            [](float, float y) { return mix(kGadgetLight, kGadgetShadow, (y - 6) / 88.0f); });
    c.paint(
        [](float x, float y) {
            return gadgetHorseshoe(x, y) > 0 ? std::min(1.0f, gadgetHorseshoe(x + 2, y - 2) + 0.8f) : 0.0f;
        },
        kGadgetOutline);
    c.paint(gadgetHorseshoe, [](float, float y) { return mix(kWhite, kGadgetLight, y / 80.0f); });
    // The poles: the two leg ends, warm so the eye finds where it pulls from.
    c.paint([](float x, float y) { return (y > 66 && y < 77) ? gadgetHorseshoe(x, y) : 0.0f; }, kHeatYellow);
    c.paint([](float x, float y) { return roundedRect(x, y, 26, 10, 74, 16, 3); }, Color{1, 1, 1, 0.35f});
    if (cracked) {
        // Dark cracks across the disc: it will give way.
        const float lines[][4] = {{14, 34, 34, 46}, {34, 46, 30, 64}, {86, 30, 68, 52},
                                  {68, 52, 80, 72}, {44, 86, 52, 72}, {52, 72, 60, 84}};
        for (auto& l : lines)
            c.paint([&](float x, float y) { return gadgetStroke(x, y, l[0], l[1], l[2], l[3], 1.8f); },
                    kGadgetOutline);
    }
    return c;
}

// The cage round a breakable magnet, 1.5 units across: a dashed ring that goes at the burst.
Canvas magnetCage() {
    Canvas c(150, 150);
    c.paint(
        [](float x, float y) {
            const float a = std::atan2(y - 75, x - 75);
            const bool dash = std::fmod(a + kGadgetPi + 0.01f, kGadgetPi / 6) < kGadgetPi / 9;
            return dash ? gadgetRing(x, y, 75, 75, 66, 73) : 0.0f;
        },
        kGadgetOutline);
    c.paint(
        [](float x, float y) {
            const float a = std::atan2(y - 75, x - 75);
            const bool dash = std::fmod(a + kGadgetPi + 0.01f, kGadgetPi / 6) < kGadgetPi / 9 - 0.03f;
            return dash ? gadgetRing(x, y, 75, 75, 68, 71) : 0.0f;
        },
        kGadgetLight);
    return c;
}

// A thin white ring for waves: particles tint and grow it.
Canvas waveRing() {
    Canvas c(64, 64);
    c.paint([](float x, float y) { return gadgetRing(x, y, 32, 32, 25, 30); }, kWhite);
    return c;
}

// A white shard for bursts: a thin triangle, point up.
Canvas shard() {
    Canvas c(24, 24);
    c.paint([](float x, float y) { return std::min(edge((y - 2) * 0.42f - std::abs(x - 12)), edge(21 - y)); },
            kWhite);
    return c;
}

// The pipe's wall, drawn along the band: u runs along the pipe, v across it. Shaded as a tube with
// a joint every tile.
Canvas pipeWall() {
    Canvas c(64, 40);
    c.paint([](float, float) { return 1.0f; },
            [](float, float y) {
                const float across = std::abs(y - 20) / 20.0f; // 0 at the middle, 1 at the edges
                return mix(kGadgetLight, kGadgetShadow, across * across * 1.3f);
            });
    c.paint([](float, float y) { return (y < 3 || y > 37) ? 1.0f : 0.0f; }, kGadgetOutline);
    c.paint([](float x, float) { return (x > 28 && x < 36) ? 0.55f : 0.0f; }, kGadgetShadow);
    c.paint([](float, float y) { return (y > 9 && y < 13) ? 0.4f : 0.0f; }, kWhite);
    return c;
}

// The mouth that swallows the ball, 1.2 units across: a thick collar round a dark throat.
Canvas pipeMouth(bool exit) {
    Canvas c(120, 120);
    c.paint([](float x, float y) { return circle(x, y, 60, 60, 59); }, kGadgetOutline);
    c.paint([](float x, float y) { return circle(x, y, 60, 60, 54); },
            [](float, float y) { return mix(kGadgetLight, kGadgetShadow, y / 120.0f); });
    c.paint([](float x, float y) { return circle(x, y, 60, 60, 38); }, kGadgetOutline);
    c.paint([](float x, float y) { return circle(x, y, 60, 62, 33); },
            [](float, float y) { return mix(kNightDeep, kGadgetShadow, (y - 29) / 66.0f); });
    // The mouth draws in (arrows pointing at the throat); the exit blows out (a bright rim).
    for (int i = 0; i < 4; ++i) {
        const float a = kGadgetPi / 4 + i * kGadgetPi / 2;
        const float ox = 60 + std::cos(a) * 46, oy = 60 + std::sin(a) * 46;
        const float ix = 60 + std::cos(a) * (exit ? 52 : 40), iy = 60 + std::sin(a) * (exit ? 52 : 40);
        c.paint([=](float x, float y) { return gadgetStroke(x, y, ox, oy, ix, iy, 3); }, kGadgetLight);
    }
    if (exit) c.paint([](float x, float y) { return gadgetRing(x, y, 60, 60, 38, 42); }, kGoldLight);
    c.paint([](float x, float y) { return roundedRect(x, y, 34, 10, 86, 16, 3); }, Color{1, 1, 1, 0.3f});
    return c;
}

// The slider's belt at rest: rock-dark with teal ribs leaning along the drag (u along the band).
Canvas slideBelt(bool back) {
    Canvas c(64, 32);
    c.paint([](float, float) { return 1.0f; },
            [](float, float y) { return mix(kGadgetShadow, kGadgetOutline, std::abs(y - 16) / 16.0f); });
    c.paint(
        [=](float x, float y) {
            const float lean = back ? -(y - 16) * 0.6f : (y - 16) * 0.6f;
            const float u = std::fmod(x + lean + 64.0f, 32.0f);
            return (y > 4 && y < 28) ? std::min(edge(u - 12), edge(4 - u)) : 0.0f;
        },
        kGadget);
    c.paint([](float, float y) { return (y < 2.5f || y > 29.5f) ? 1.0f : 0.0f; }, kGadgetOutline);
    return c;
}

// The belt while the hold lasts: bright chevrons pointing along +u (tips toward larger u).
Canvas slideArrows() {
    Canvas c(64, 32);
    c.paint([](float, float) { return 1.0f; },
            [](float, float y) { return mix(kGadget, kGadgetShadow, std::abs(y - 16) / 16.0f); });
    c.paint([](float x, float y) { return edge(std::abs(42 - std::abs(y - 16) * 0.9f - x) - 5); },
            kGadgetLight);
    c.paint([](float x, float y) { return edge(std::abs(40 - std::abs(y - 16) * 0.9f - x) - 2); }, kWhite);
    c.paint([](float, float y) { return (y < 2.5f || y > 29.5f) ? 1.0f : 0.0f; }, kGadgetOutline);
    return c;
}

// A suction zone's floor, 1 unit across before scale: a pale disc with three spiral arms; `push`
// turns the arms the other way.
Canvas suctionField(bool push) {
    Canvas c(200, 200);
    c.paint([](float x, float y) { return circle(x, y, 100, 100, 98); },
            [](float x, float y) {
                const float d = std::hypot(x - 100, y - 100) / 98.0f;
                return Color{kGadgetLight.r, kGadgetLight.g, kGadgetLight.b, 0.10f + 0.12f * d};
            });
    c.paint([](float x, float y) { return gadgetRing(x, y, 100, 100, 93, 98); },
            Color{kGadgetLight.r, kGadgetLight.g, kGadgetLight.b, 0.6f});
    c.paint(
        [=](float x, float y) {
            const float dx = x - 100, dy = y - 100, r = std::hypot(dx, dy);
            if (r < 8 || r > 92) return 0.0f;
            const float a = std::atan2(dy, dx) + (push ? -1.0f : 1.0f) * r * 0.035f;
            const float arm = std::cos(3 * a);
            return std::clamp((arm - 0.75f) * 6.0f, 0.0f, 1.0f) * 0.7f;
        },
        Color{kGadget.r, kGadget.g, kGadget.b, 0.8f});
    c.paint([](float x, float y) { return circle(x, y, 100, 100, 10); },
            Color{kGadgetShadow.r, kGadgetShadow.g, kGadgetShadow.b, 0.7f});
    return c;
}

// The lit look of a driven gadget: a soft halo, white so content tints it, brightest at a ring
// just outside the gadget's edge. `w` x `h`, rounded at the ends (a disc when square).
Canvas glowHalo(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h), r = H * 0.5f;
    c.paint([](float, float) { return 1.0f; },
            [=](float x, float y) {
                // Distance outside the core capsule (radius r * 0.55), in units of the halo's depth.
                const float cx = std::clamp(x, r, W - r);
                const float d = (std::hypot(x - cx, y - r) - r * 0.55f) / (r * 0.45f);
                const float a = d < 0 ? 0.35f + 0.5f * (1 + d) : std::max(0.0f, 1 - d) * 0.85f;
                return Color{1, 1, 1, std::clamp(a, 0.0f, 1.0f) * (d < 1 ? 1.0f : 0.0f)};
            });
    return c;
}

} // namespace

std::vector<GadgetPicture> gadgetPictures() {
    std::vector<GadgetPicture> out;
    out.push_back({"Gadgets/magnet", magnet(false)});
    out.push_back({"Gadgets/magnetcracked", magnet(true)});
    out.push_back({"Gadgets/magnetcage", magnetCage()});
    out.push_back({"Gadgets/pipemouth", pipeMouth(false)});
    out.push_back({"Gadgets/pipeexit", pipeMouth(true)});
    out.push_back({"Gadgets/suction", suctionField(false)});
    out.push_back({"Gadgets/suctionpush", suctionField(true)});
    out.push_back({"Gadgets/glow", glowHalo(160, 160)});
    out.push_back({"Gadgets/barglow", glowHalo(320, 80)});
    out.push_back({"Effects/wave", waveRing()});
    out.push_back({"Effects/shard", shard()});
    out.push_back({"Lines/pipe", pipeWall()});
    out.push_back({"Lines/slide", slideBelt(false)});
    out.push_back({"Lines/slideback", slideBelt(true)});
    out.push_back({"Lines/slidearrows", slideArrows()});
    return out;
}

} // namespace assetgen
