#include "thruster_art.h"

#include "palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

using core::Color;
using namespace palette;

constexpr float kThrusterPi = std::numbers::pi_v<float>;
constexpr float kCx = 55, kCy = 58; // the throat's centre

enum class Kind { still, spin, swing, rail };

float thrusterStroke(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return edge(std::hypot(x - ax - t * dx, y - ay - t * dy) - r);
}

// An arc round the throat from angle a0 to a1 (radians, y down), w wide.
float arc(float x, float y, float r, float w, float a0, float a1) {
    const float a = std::atan2(y - kCy, x - kCx);
    float t = a;
    while (t < a0)
        t += 2 * kThrusterPi;
    if (t > a1) return 0.0f;
    return edge(std::abs(std::hypot(x - kCx, y - kCy) - r) - w);
}

// A filled arrowhead at angle a on radius r pointing along the circle (dir +1 with the angle).
float arrowhead(float x, float y, float r, float a, float dir, float s) {
    const float px = kCx + std::cos(a) * r, py = kCy + std::sin(a) * r;
    const float tx = -std::sin(a) * dir, ty = std::cos(a) * dir; // along the circle
    const float nx = std::cos(a), ny = std::sin(a);              // outward
    const float u = (x - px) * tx + (y - py) * ty, v = (x - px) * nx + (y - py) * ny;
    // A triangle with its tip at u = s, its base at u = -s * 0.4, half as wide as it is long.
    return edge(std::max(std::abs(v) - (s - u) * 0.6f, -s * 0.4f - u));
}

float bodyShape(Kind k, float x, float y, float grow) {
    if (k == Kind::spin) return circle(x, y, 55, 55, 53 - grow);
    return roundedRect(x, y, 2 + grow, 2 + grow, 108 - grow, 108 - grow, 26 - grow);
}

Canvas body(Kind k) {
    Canvas c(110, 110);
    c.paint([k](float x, float y) { return bodyShape(k, x, y, 0); }, kGadgetOutline);
    c.paint([k](float x, float y) { return bodyShape(k, x, y, 4); },
            [](float, float y) { return mix(kGadgetLight, kGadgetShadow, (y - 6) / 98.0f * 1.2f); });
    // The throat the ball sits in.
    c.paint([](float x, float y) { return circle(x, y, kCx, kCy, 27); }, kGadgetOutline);
    c.paint([](float x, float y) { return circle(x, y, kCx, kCy, 22); },
            [](float, float y) { return mix(kGadgetShadow, kGadget, (y - 36) / 44.0f); });
    // An arrow pointing the way it throws.
    c.paint(
        [](float x, float y) {
            const float d = std::abs(std::abs(x - 55) + (y - 22)) - 4.0f;
            return (y > 12 && y < 40 && std::abs(x - 55) < 18) ? edge(d) : 0.0f;
        },
        kGadgetLight);
    switch (k) {
    case Kind::still:
        // Four bolts: it is fixed where it stands.
        for (float bx : {17.0f, 93.0f})
            for (float by : {17.0f, 93.0f}) {
                c.paint([=](float x, float y) { return circle(x, y, bx, by, 7); }, kGadgetOutline);
                c.paint([=](float x, float y) { return circle(x, y, bx, by, 4.5f); }, kGadgetLight);
                c.paint(
                    [=](float x, float y) { return thrusterStroke(x, y, bx - 3, by + 3, bx + 3, by - 3, 1); },
                    kGadgetOutline);
            }
        break;
    case Kind::spin: {
        // Two arrows chasing each other round the throat: it keeps turning.
        const float r = 39;
        for (float a0 : {-kThrusterPi * 0.15f, kThrusterPi * 0.85f}) {
            const float a1 = a0 + kThrusterPi * 0.62f;
            c.paint([=](float x, float y) { return arc(x, y, r, 6.5f, a0, a1); }, kGadgetOutline);
            c.paint([=](float x, float y) { return arrowhead(x, y, r, a1, 1, 13); }, kGadgetOutline);
            c.paint([=](float x, float y) { return arc(x, y, r, 4, a0, a1); }, kWhite);
            c.paint([=](float x, float y) { return arrowhead(x, y, r, a1 - 0.05f, 1, 10); }, kWhite);
        }
        break;
    }
    case Kind::swing: {
        // An arc under the throat with a stop at each end: it rocks from one angle to another.
        const float r = 38, a0 = kThrusterPi * 0.2f, a1 = kThrusterPi * 0.8f;
        c.paint([=](float x, float y) { return arc(x, y, r, 6.5f, a0, a1); }, kGadgetOutline);
        c.paint([=](float x, float y) { return arc(x, y, r, 4, a0 + 0.08f, a1 - 0.08f); }, kWhite);
        for (float a : {a0, a1}) {
            const float ox = kCx + std::cos(a) * (r + 9), oy = kCy + std::sin(a) * (r + 9);
            const float ix = kCx + std::cos(a) * (r - 9), iy = kCy + std::sin(a) * (r - 9);
            c.paint([=](float x, float y) { return thrusterStroke(x, y, ox, oy, ix, iy, 5.5f); },
                    kGadgetOutline);
            c.paint([=](float x, float y) { return thrusterStroke(x, y, ox, oy, ix, iy, 3); }, kWhite);
        }
        break;
    }
    case Kind::rail:
        // A carriage under it with two wheels: it rides its rail.
        c.paint([](float x, float y) { return roundedRect(x, y, 12, 84, 98, 100, 6); }, kRockOutline);
        c.paint([](float x, float y) { return roundedRect(x, y, 15, 87, 95, 97, 4); }, kRockLight);
        for (float wx : {28.0f, 82.0f}) {
            c.paint([=](float x, float y) { return circle(x, y, wx, 92, 13); }, kRockOutline);
            c.paint([=](float x, float y) { return circle(x, y, wx, 92, 10); },
                    [](float, float y) { return mix(kWhite, kRockLight, (y - 82) / 20.0f); });
            c.paint([=](float x, float y) { return circle(x, y, wx, 92, 4); }, kRockOutline);
        }
        break;
    }
    // Gloss.
    c.paint(
        [k](float x, float y) {
            return k == Kind::spin ? std::min(roundedRect(x, y, 22, 8, 88, 16, 4), bodyShape(k, x, y, 6))
                                   : roundedRect(x, y, 14, 10, 96, 18, 4);
        },
        Color{1, 1, 1, 0.3f});
    return c;
}

Canvas nozzle() {
    Canvas c(50, 25);
    c.paint([](float x, float y) { return roundedRect(x, y, 1, 1, 49, 24, 6); }, kGadgetOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 4, 4, 46, 21, 4); },
            [](float, float y) { return mix(kGadgetLight, kGadget, y / 25.0f); });
    return c;
}

} // namespace

std::vector<ThrusterPicture> thrusterPictures() {
    std::vector<ThrusterPicture> out;
    out.push_back({"Gadgets/thruster", body(Kind::still)});
    out.push_back({"Gadgets/thrusterspin", body(Kind::spin)});
    out.push_back({"Gadgets/thrusterswing", body(Kind::swing)});
    out.push_back({"Gadgets/thrusterrail", body(Kind::rail)});
    out.push_back({"Gadgets/nozzle", nozzle()});
    return out;
}

} // namespace assetgen
