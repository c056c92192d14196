/*
 * Builds the tutorial's pictures by layering shapes on canvases, each shape a function that gives
 * the cover at a point. The frame functions take a step number k and place the gadget, ball and
 * finger for that step, using the small drawing helpers above them. Paint order matters
 * throughout: outlines and glows go down first, and later shapes cover their middles. Coordinates
 * are pixels with y growing downward. tutorialPictures runs the frame functions in order and pairs
 * each canvas with its resource path.
 */
#include "tutorial_art.h"

#include "palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace assetgen {

// The drawing helpers of this file, apart from the other pictures' (the build batches files).
namespace tutorialframes {

using core::Color;
namespace pal = palette;

// The finger helper also uses kH, to run past the foot of the picture.
constexpr int kW = 400, kH = 300;
const Color kFinger = Color::hex(0xffe3c8);
const Color kFingerEdge = Color::hex(0x8a5a44);
const Color kBall = Color::hex(0xf4f4f4);
const Color kBallEdge = Color::hex(0x6b7a8f);
const Color kMagnetTip = Color::hex(0xdfe7ee);

// Cover of a line of width w from a to b. The point is projected onto the line and t is clamped to
// 0..1, so beyond an end the distance is taken to that end, which rounds it. The ends must differ,
// since the squared length is the divisor.
float segment(float x, float y, float ax, float ay, float bx, float by, float w) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return edge(std::hypot(x - ax - t * dx, y - ay - t * dy) - w * 0.5f);
}

// A thick line with a dark outline.
void bar(Canvas& c, float ax, float ay, float bx, float by, float w, Color fill, Color outline) {
    // Six more in width leaves a rim of 3 pixels on each side once the fill is painted over it.
    c.paint([=](float x, float y) { return segment(x, y, ax, ay, bx, by, w + 6); }, outline);
    c.paint([=](float x, float y) { return segment(x, y, ax, ay, bx, by, w); }, fill);
}

// The radii 25 and 21 leave a 4 pixel rim; the small highlight sits up and to the left.
void ball(Canvas& c, float cx, float cy) {
    c.paint([=](float x, float y) { return circle(x, y, cx, cy, 25); }, kBallEdge);
    c.paint([=](float x, float y) { return circle(x, y, cx, cy, 21); }, kBall);
    c.paint([=](float x, float y) { return circle(x, y, cx - 8, cy - 8, 6); }, Color{1, 1, 1, 0.9f});
}

// Motion lines behind a moving ball, pointing back along (dx, dy).
void streak(Canvas& c, float cx, float cy, float dx, float dy) {
    // The direction is scaled to length one, so (dx, dy) must not be zero; (px, py) is the same
    // direction turned a quarter, used to space the lines sideways.
    const float n = std::hypot(dx, dy);
    const float ux = dx / n, uy = dy / n, px = -uy, py = ux;
    for (float side : {-13.0f, 0.0f, 13.0f}) {
        // Lines start 34 from the centre, 9 clear of the ball's outer radius of 25. For a ball at
        // (150, 170) and direction (0, 1), the middle line runs from y 204 to 250.
        const float ax = cx + ux * 34 + px * side, ay = cy + uy * 34 + py * side;
        const float len = side == 0.0f ? 46.0f : 30.0f;
        c.paint([=](float x, float y) { return segment(x, y, ax, ay, ax + ux * len, ay + uy * len, 4); },
                Color{1, 1, 1, 0.55f});
    }
}

// A thruster: a teal block with its nozzle up, at (cx, cy).
void thruster(Canvas& c, float cx, float cy, bool firing) {
    c.paint([=](float x, float y) { return roundedRect(x, y, cx - 40, cy - 34, cx + 40, cy + 34, 12); },
            pal::kGadgetOutline);
    c.paint([=](float x, float y) { return roundedRect(x, y, cx - 35, cy - 29, cx + 35, cy + 29, 9); },
            pal::kGadget);
    // The nozzle's foot at cy - 32 reaches 2 pixels into the block, whose top is at cy - 34, so no
    // gap shows between them.
    c.paint([=](float x, float y) { return roundedRect(x, y, cx - 18, cy - 52, cx + 18, cy - 32, 4); },
            pal::kGadgetShadow);
    if (firing)
        for (int i = 0; i < 5; ++i) {
            // Five puffs fan out from -0.7 to 0.7 radians about straight up; the middle one has a
            // = 0 and lands at (cx, cy - 82).
            const float a = (static_cast<float>(i) - 2.0f) * 0.35f;
            const float ex = cx + std::sin(a) * 34, ey = cy - 56 - std::cos(a) * 26;
            c.paint([=](float x, float y) { return circle(x, y, ex, ey, 7); }, pal::kGadgetLight);
        }
}

// A fingertip coming up from the bottom edge to (cx, cy); pressed, it is lower and rings spread.
void finger(Canvas& c, float cx, float cy, bool pressed) {
    const float tip = pressed ? cy + 10 : cy;
    // The rings are painted before the finger so that it covers their lower parts; the wider one
    // is fainter, as if fading while it spreads.
    if (pressed)
        for (float r : {30.0f, 44.0f})
            c.paint(
                [=](float x, float y) { return edge(std::abs(std::hypot(x - cx, y - tip + 4) - r) - 2.5f); },
                Color{1, 1, 1, r < 40 ? 0.8f : 0.45f});
    // The shape ends 30 below the picture, which keeps its rounded lower corners out of view. The
    // corner radius equals half the width, so the top is a full half circle.
    c.paint([=](float x, float y) { return roundedRect(x, y, cx - 21, tip - 21, cx + 21, kH + 30, 21); },
            kFingerEdge);
    c.paint([=](float x, float y) { return roundedRect(x, y, cx - 17, tip - 17, cx + 17, kH + 30, 17); },
            kFinger);
    c.paint([=](float x, float y) { return roundedRect(x, y, cx - 10, tip - 12, cx + 10, tip + 4, 7); },
            Color::hex(0xfff6ee));
}

// A flipper pivoting at (px, py), its tip at the angle in degrees (0 = to the right, positive down).
void flipper(Canvas& c, float px, float py, float degrees) {
    // With y growing downward, a negative angle lifts the tip: pivot (62, 218) at -22 degrees puts
    // it near (201, 162).
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float tx = px + std::cos(a) * 150, ty = py + std::sin(a) * 150;
    bar(c, px, py, tx, ty, 24, pal::kGadget, pal::kGadgetOutline);
    c.paint([=](float x, float y) { return circle(x, y, px, py, 10); }, pal::kGadgetLight);
}

void slide(Canvas& c) {
    // A curved ramp from the top left down onto the flipper's pivot.
    for (int i = 0; i < 12; ++i) {
        // Twelve short bars follow the curve from (30, 40) to (60, 210). The square root makes it
        // drop steeply at first: the first bar alone falls about 49 of the 170 pixels.
        const float t0 = static_cast<float>(i) / 12.0f, t1 = static_cast<float>(i + 1) / 12.0f;
        auto at = [](float t) { return std::pair{30.0f + 30.0f * t * t, 40.0f + 170.0f * std::sqrt(t)}; };
        auto [ax, ay] = at(t0);
        auto [bx, by] = at(t1);
        bar(c, ax, ay, bx, by, 10, pal::kRockLight, pal::kRockOutline);
    }
}

// A magnet as the level shows it: a teal disc with a pale horseshoe, its tips orange; `pulling`
// glows red around it.
void magnet(Canvas& c, float cx, float cy, bool pulling) {
    // Painted under the disc of radius 50, the glow of radius 62 shows as a 12 pixel ring.
    if (pulling)
        c.paint([=](float x, float y) { return circle(x, y, cx, cy, 62); }, Color{1, 0.3f, 0.3f, 0.45f});
    c.paint([=](float x, float y) { return circle(x, y, cx, cy, 50); }, pal::kGadgetOutline);
    // The blend runs from 0 at the disc's top, cy - 45, to 1 at its foot, cy + 45.
    c.paint([=](float x, float y) { return circle(x, y, cx, cy, 45); },
            [=](float, float y) { return mix(pal::kGadgetLight, pal::kGadgetShadow, (y - cy + 45) / 90); });
    auto shoe = [=](float x, float y) {
        const float d = std::hypot(x - cx, y - (cy - 4));
        // The upper half of a ring of radius 17 and half-thickness 8 spans 9 to 25 from the
        // centre, the same span as the legs, so arch and legs meet flush at cy - 4. Change these
        // numbers together.
        const float arch = y <= cy - 4 ? edge(std::abs(d - 17.0f) - 8.0f) : 0.0f;
        const float legs = std::max(roundedRect(x, y, cx - 25, cy - 4, cx - 9, cy + 22, 1),
                                    roundedRect(x, y, cx + 9, cy - 4, cx + 25, cy + 22, 1));
        // Taking the larger cover joins the parts into one shape.
        return std::max(arch, legs);
    };
    c.paint(shoe, kMagnetTip);
    c.paint(
        [=](float x, float y) {
            // The same leg columns again, but only their last 10 pixels.
            return std::max(roundedRect(x, y, cx - 25, cy + 12, cx - 9, cy + 22, 1),
                            roundedRect(x, y, cx + 9, cy + 12, cx + 25, cy + 22, 1));
        },
        pal::kHeatYellow);
}

// Dashed lines from the ball toward the magnet: the pull.
void pull(Canvas& c, float bx, float by, float mx, float my) {
    for (int i = 0; i < 4; ++i) {
        // Dashes start at 15, 35, 55 and 75 percent of the way and are each 10 percent long, so
        // the last stops at 85 percent, short of the target.
        const float t0 = 0.15f + 0.2f * static_cast<float>(i), t1 = t0 + 0.1f;
        const float ax = bx + (mx - bx) * t0, ay = by + (my - by) * t0;
        const float ex = bx + (mx - bx) * t1, ey = by + (my - by) * t1;
        c.paint([=](float x, float y) { return segment(x, y, ax, ay, ex, ey, 6); },
                Color{1, 0.85f, 0.85f, 0.9f});
    }
}

// Steps 0 to 3: the ball rests in the lower thruster, is fired as the finger presses, flies up,
// and sits in the upper one. The ball is painted after both thrusters so it stays visible over
// them.
Canvas thrusterFrame(int k) {
    Canvas c(kW, kH);
    thruster(c, 150, 240, k == 1);
    thruster(c, 150, 80, false);
    if (k == 0) ball(c, 150, 238);
    if (k == 1) {
        ball(c, 150, 170);
        streak(c, 150, 170, 0, 1);
    }
    if (k == 2) {
        ball(c, 150, 118);
        streak(c, 150, 118, 0, 1);
    }
    if (k == 3) ball(c, 150, 78);
    finger(c, 320, 210, k == 1);
    return c;
}

// Steps 0 to 2: the ball comes down the ramp, rolls along the lowered flipper, then is thrown up
// and right. The flipper's raised angle and the pressed finger share the test k == 2, so they
// change together.
Canvas flipperFrame(int k) {
    Canvas c(kW, kH);
    slide(c);
    flipper(c, 62, 218, k == 2 ? -22.0f : 18.0f);
    if (k == 0) ball(c, 46, 118);
    if (k == 1) ball(c, 120, 206);
    if (k == 2) {
        ball(c, 220, 110);
        streak(c, 220, 110, -1, 1);
    }
    finger(c, 330, 220, k == 2);
    return c;
}

// Steps 0 to 2: the ball flies in, is held while the finger presses, then leaves to the right. The
// glow, the dashes and the press all belong to step 1.
Canvas magnetFrame(int k) {
    Canvas c(kW, kH);
    magnet(c, 170, 70, k == 1);
    if (k == 0) {
        ball(c, 70, 230);
        streak(c, 70, 230, -1, 0.4f);
    }
    if (k == 1) {
        ball(c, 150, 170);
        // The dashes aim 40 below the magnet's centre, at the lower part of its disc.
        pull(c, 150, 170, 170, 110);
    }
    if (k == 2) {
        ball(c, 280, 120);
        streak(c, 280, 120, -1, 0.6f);
    }
    finger(c, 335, 215, k == 1);
    return c;
}

// The socket a ruby of the screen sits in: a dark hollow ringed in white, for the slot's tint.
Canvas socket() {
    Canvas c(200, 200);
    c.paint([](float x, float y) { return circle(x, y, 100, 100, 96); }, Color{1, 1, 1, 1});
    c.paint([](float x, float y) { return circle(x, y, 100, 100, 80); }, Color::hex(0x1a1016));
    // Set 8 lower, this lighter circle leaves 18 pixels of the dark hollow above it but only 2
    // below, which reads as depth.
    c.paint([](float x, float y) { return circle(x, y, 100, 108, 70); }, Color::hex(0x2a1c24));
    return c;
}

// A five-pointed star, gold, for the reward window.
Canvas star() {
    Canvas c(200, 200);
    auto inside = [](float x, float y, float grow) {
        const float dx = x - 100, dy = y - 106;
        // The quarter turn makes straight up angle zero, so one point of the star faces up.
        const float a = std::atan2(dy, dx) + std::numbers::pi_v<float> / 2.0f;
        const float sector = 2.0f * std::numbers::pi_v<float> / 5.0f;
        float f = std::fmod(a, sector);
        // fmod keeps the sign of a, which goes down to a quarter turn below zero; this brings f
        // into 0..sector.
        if (f < 0) f += sector;
        const float t = std::abs(f - sector / 2.0f) / (sector / 2.0f); // 1 at a point, 0 between
        // Straight up gives f = 0, t = 1 and r = 92; halfway to the next point t = 0 and r = 40.
        // Squaring t narrows the points, and grow widens the whole star for the outline.
        const float r = 40.0f + 52.0f * t * t + grow;
        return edge(std::hypot(dx, dy) - r);
    };
    c.paint([&](float x, float y) { return inside(x, y, 5); }, pal::kGoldOutline);
    c.paint([&](float x, float y) { return inside(x, y, 0); },
            [](float, float y) { return mix(pal::kGoldLight, pal::kGold, y / 200.0f); });
    return c;
}

} // namespace tutorialframes

std::vector<SkinPicture> tutorialPictures() {
    using namespace tutorialframes;
    std::vector<SkinPicture> out;
    // Each loop's count must match the steps its frame function handles; a larger k would draw a
    // frame with no ball.
    for (int k = 0; k < 4; ++k)
        out.push_back({"Tutorial/thruster" + std::to_string(k), thrusterFrame(k)});
    for (int k = 0; k < 3; ++k)
        out.push_back({"Tutorial/flipper" + std::to_string(k), flipperFrame(k)});
    for (int k = 0; k < 3; ++k)
        out.push_back({"Tutorial/magnet" + std::to_string(k), magnetFrame(k)});
    out.push_back({"Tutorial/socket", socket()});
    out.push_back({"Tutorial/star", star()});
    return out;
}

} // namespace assetgen
