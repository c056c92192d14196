#include "hub_art.h"

#include "palette.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace assetgen {

namespace {

using core::Color;
using namespace palette;

constexpr float kHubPi = std::numbers::pi_v<float>;
const Color kHubInk{1, 1, 1};
// The menus' own colours: deep night blue panels with a cool rim, hot orange for the one action.
const Color kHubPanelTop = Color::hex(0x2c3a70), kHubPanelFoot = Color::hex(0x1a2248),
            kHubPanelRim = Color::hex(0x8fb8ff);

float hubStroke(float x, float y, float ax, float ay, float bx, float by, float w) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return edge(std::hypot(x - ax - t * dx, y - ay - t * dy) - w * 0.5f);
}

float hubRing(float x, float y, float cx, float cy, float r0, float r1) {
    const float d = std::hypot(x - cx, y - cy);
    return std::min(edge(d - r1), edge(r0 - d));
}

// A filled triangle a-b-c (any winding): inside, every side's signed distance has one sign.
float hubTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto side = [&](float px, float py, float qx, float qy) {
        const float ex = qx - px, ey = qy - py, l = std::hypot(ex, ey);
        return ((x - px) * ey - (y - py) * ex) / l;
    };
    const float s0 = side(ax, ay, bx, by), s1 = side(bx, by, cx, cy), s2 = side(cx, cy, ax, ay);
    return edge(std::min(std::max({s0, s1, s2}), std::max({-s0, -s1, -s2})));
}

// A tile for an icon button: a rounded night-blue slab with a lit rim and a darker foot, drawn to
// be sliced (corners of 48 pixels).
Canvas hubTile() {
    Canvas c(160, 160);
    c.paint([](float x, float y) { return roundedRect(x, y, 1, 1, 159, 159, 44); }, Color::hex(0x0c1230));
    c.paint([](float x, float y) { return roundedRect(x, y, 5, 5, 155, 151, 40); },
            [](float, float y) { return mix(kHubPanelRim, kHubPanelTop, (y - 5) / 30.0f); });
    c.paint([](float x, float y) { return roundedRect(x, y, 9, 9, 151, 147, 36); },
            [](float, float y) { return mix(kHubPanelTop, kHubPanelFoot, (y - 9) / 138.0f); });
    return c;
}

// The Play button: a hot slab, lit on top, with a darker lip at the foot (sliced, corners of 60).
Canvas playSlab() {
    Canvas c(240, 200);
    c.paint([](float x, float y) { return roundedRect(x, y, 1, 1, 239, 199, 60); }, kHeatOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 6, 6, 234, 194, 55); }, kHeatRed);
    c.paint([](float x, float y) { return roundedRect(x, y, 6, 6, 234, 180, 55); },
            [](float, float y) { return mix(kHeatYellow, kHeatOrange, (y - 6) / 150.0f); });
    c.paint([](float x, float y) { return roundedRect(x, y, 30, 14, 210, 40, 13); }, Color{1, 1, 1, 0.3f});
    return c;
}

// A plate for a number over the climb: dark and solid inside its rounded corners (sliced, corners
// of 26), with a faint lit rim; solid out to its straight edges, so all but the corners are
// copied rather than blended each frame.
Canvas hubPlate() {
    Canvas c(120, 120);
    c.paint([](float x, float y) { return roundedRect(x, y, 0, 0, 120, 120, 24); }, Color::hex(0x3a2a34));
    c.paint([](float x, float y) { return roundedRect(x, y, 3, 3, 117, 117, 21); },
            [](float, float y) { return mix(Color::hex(0x1e1218), Color::hex(0x120a0e), (y - 4) / 112.0f); });
    return c;
}

// Icons, 128 x 128, white on clear.
Canvas playIcon() {
    Canvas c(128, 128);
    c.paint([](float x, float y) { return hubTriangle(x, y, 34, 18, 34, 110, 112, 64); }, kHubInk);
    return c;
}

Canvas modesIcon() {
    // A peak with a flag on top: where the run goes.
    Canvas c(128, 128);
    c.paint([](float x, float y) { return hubTriangle(x, y, 8, 114, 64, 30, 120, 114); }, kHubInk);
    c.paint([](float x, float y) { return hubTriangle(x, y, 46, 56, 64, 32, 82, 56); }, Color{0, 0, 0, 0.3f});
    c.paint([](float x, float y) { return hubStroke(x, y, 64, 34, 64, 6, 6); }, kHubInk);
    c.paint([](float x, float y) { return hubTriangle(x, y, 66, 6, 66, 26, 94, 16); }, kHubInk);
    return c;
}

Canvas shopIcon() {
    // A shopping bag with two handles.
    Canvas c(128, 128);
    c.paint([](float x, float y) { return roundedRect(x, y, 18, 44, 110, 118, 10); }, kHubInk);
    c.paint([](float x, float y) { return y < 50 ? hubRing(x, y, 64, 46, 18, 26) : 0.0f; }, kHubInk);
    c.paint([](float x, float y) { return circle(x, y, 42, 62, 5) + circle(x, y, 86, 62, 5); },
            Color{0, 0, 0, 0.35f});
    return c;
}

Canvas rubiesIcon() {
    // A cut gem: a table on top, a point below.
    Canvas c(128, 128);
    c.paint([](float x, float y) { return hubTriangle(x, y, 10, 46, 118, 46, 64, 118); }, kHubInk);
    c.paint(
        [](float x, float y) {
            return std::max(hubTriangle(x, y, 10, 46, 34, 16, 58, 46),
                            std::max(hubTriangle(x, y, 34, 16, 94, 16, 64, 46),
                                     hubTriangle(x, y, 70, 46, 94, 16, 118, 46)));
        },
        kHubInk);
    c.paint([](float x, float y) { return hubStroke(x, y, 14, 46, 114, 46, 3); }, Color{0, 0, 0, 0.35f});
    c.paint([](float x, float y) { return hubStroke(x, y, 40, 46, 64, 114, 3); }, Color{0, 0, 0, 0.25f});
    return c;
}

Canvas leaderboardIcon() {
    // A podium of three steps with a star over the top one.
    Canvas c(128, 128);
    c.paint([](float x, float y) { return roundedRect(x, y, 46, 56, 82, 118, 4); }, kHubInk);
    c.paint([](float x, float y) { return roundedRect(x, y, 8, 76, 44, 118, 4); }, kHubInk);
    c.paint([](float x, float y) { return roundedRect(x, y, 84, 88, 120, 118, 4); }, kHubInk);
    c.paint(
        [](float x, float y) {
            const float a = std::atan2(y - 30, x - 64) + kHubPi / 2;
            const float r = std::hypot(x - 64, y - 30);
            const float k = std::cos(5 * a);
            return edge(r - (12 + 10 * std::max(0.0f, k)));
        },
        kHubInk);
    return c;
}

Canvas creditsIcon() {
    // A scroll: a sheet with rolled ends and three lines of writing.
    Canvas c(128, 128);
    c.paint([](float x, float y) { return roundedRect(x, y, 24, 14, 104, 114, 8); }, kHubInk);
    for (float ly : {40.0f, 62.0f, 84.0f})
        c.paint([=](float x, float y) { return hubStroke(x, y, 40, ly, 88, ly, 7); }, Color{0, 0, 0, 0.4f});
    c.paint([](float x, float y) { return roundedRect(x, y, 14, 8, 114, 22, 7); }, kHubInk);
    c.paint([](float x, float y) { return roundedRect(x, y, 14, 106, 114, 120, 7); }, kHubInk);
    return c;
}

Canvas accountIcon() {
    // A head and shoulders.
    Canvas c(128, 128);
    c.paint([](float x, float y) { return circle(x, y, 64, 40, 24); }, kHubInk);
    c.paint([](float x, float y) { return y > 74 ? std::max(0.0f, circle(x, y, 64, 122, 48)) : 0.0f; },
            kHubInk);
    return c;
}

Canvas tutorialIcon() {
    // A question mark in a ring.
    Canvas c(128, 128);
    c.paint([](float x, float y) { return hubRing(x, y, 64, 64, 50, 60); }, kHubInk);
    c.paint([](float x, float y) { return y < 60 || x > 64 ? hubRing(x, y, 64, 46, 10, 22) : 0.0f; },
            kHubInk);
    c.paint([](float x, float y) { return hubStroke(x, y, 72, 62, 64, 76, 12); }, kHubInk);
    c.paint([](float x, float y) { return circle(x, y, 64, 96, 8); }, kHubInk);
    return c;
}

Canvas watchIcon() {
    // An eye: the best run, watched again.
    Canvas c(128, 128);
    c.paint([](float x, float y) { return std::min(circle(x, y, 64, 124, 80), circle(x, y, 64, 4, 80)); },
            kHubInk);
    c.paint([](float x, float y) { return circle(x, y, 64, 64, 22); }, Color::hex(0x1a2248));
    c.paint([](float x, float y) { return circle(x, y, 64, 64, 12); }, kHubInk);
    return c;
}

Canvas quitIcon() {
    // A door ajar with an arrow leaving through it.
    Canvas c(128, 128);
    c.paint(
        [](float x, float y) {
            return std::max(0.0f,
                            roundedRect(x, y, 20, 10, 80, 118, 6) - roundedRect(x, y, 30, 20, 70, 108, 2));
        },
        kHubInk);
    c.paint([](float x, float y) { return hubStroke(x, y, 50, 64, 100, 64, 12); }, kHubInk);
    c.paint([](float x, float y) { return hubTriangle(x, y, 96, 44, 96, 84, 124, 64); }, kHubInk);
    return c;
}

// The title: the game's name in heavy letters filled with the lava's colours, a dark rim, a
// drop shadow and drips running off the foot of the letters.
bool hubTitle(Canvas& out) {
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    TTF_Font* font = TTF_OpenFont(file, 170);
    if (!font) {
        std::fprintf(stderr, "assetgen: no font %s (fonts-dejavu-core): the hub's title is not drawn\n",
                     file);
        return false;
    }
    SDL_Surface* words = TTF_RenderUTF8_Blended(font, "LAVA CLIMB", SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!words) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(words, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(words);
    if (!argb) return false;
    const int pad = 40, w = argb->w + 2 * pad, h = argb->h + 2 * pad + 30;
    std::vector<float> mask(static_cast<std::size_t>(w * h), 0.0f);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            mask[static_cast<std::size_t>((y + pad) * w + x + pad)] =
                static_cast<float>(row[x] >> 24) / 255.0f;
    }
    SDL_FreeSurface(argb);
    // The letters' rows: where the ink starts and ends, for the gradient and the drips.
    int top = h, foot = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (mask[static_cast<std::size_t>(y * w + x)] > 0.5f) {
                top = std::min(top, y);
                foot = std::max(foot, y);
            }
    auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        return mask[static_cast<std::size_t>(y * w + x)];
    };
    // Grown by r pixels (a disc), for the rim and the shadow.
    auto grown = [&](int r) {
        std::vector<float> g(mask.size(), 0.0f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float m = 0;
                for (int dy = -r; dy <= r && m < 1; ++dy)
                    for (int dx = -r; dx <= r; ++dx)
                        if (dx * dx + dy * dy <= r * r) m = std::max(m, at(x + dx, y + dy));
                g[static_cast<std::size_t>(y * w + x)] = m;
            }
        return g;
    };
    // Drips: short round-ended runs below the letters' foot, where the ink is.
    std::vector<float> drips(mask.size(), 0.0f);
    const int dripX[] = {110, 250, 420, 560, 700, 860, 1010, 1150};
    const int dripLen[] = {30, 18, 34, 22, 28, 16, 32, 20};
    for (int i = 0; i < 8; ++i) {
        const float cx = static_cast<float>(dripX[i] * (w - 2 * pad) / 1250 + pad);
        if (at(static_cast<int>(cx), foot - 4) < 0.5f) continue;
        const float len = static_cast<float>(dripLen[i]);
        for (int y = foot - 6; y < std::min(h, foot + static_cast<int>(len) + 10); ++y)
            for (int x = static_cast<int>(cx) - 12; x <= static_cast<int>(cx) + 12; ++x) {
                if (x < 0 || x >= w) continue;
                const float fx = static_cast<float>(x), fy = static_cast<float>(y),
                            end = static_cast<float>(foot) + len;
                // A thin run ending in a round drop.
                const float d = std::min(fy < end ? std::abs(fx - cx) - 5.0f : 99.0f,
                                         std::hypot(fx - cx, fy - end) - 10.0f);
                drips[static_cast<std::size_t>(y * w + x)] = edge(d);
            }
    }
    for (std::size_t i = 0; i < mask.size(); ++i)
        mask[i] = std::max(mask[i], drips[i]);
    const std::vector<float> rim = grown(9), shadow = grown(11);
    Canvas c(w, h);
    auto cover = [w, h](const std::vector<float>& m, float dx, float dy) {
        return [&m, w, h, dx, dy](float x, float y) {
            const int ix = static_cast<int>(x - dx), iy = static_cast<int>(y - dy);
            if (ix < 0 || iy < 0 || ix >= w || iy >= h) return 0.0f;
            return m[static_cast<std::size_t>(iy * w + ix)];
        };
    };
    const float t0 = static_cast<float>(top), span = static_cast<float>(std::max(1, foot - top));
    c.paint(cover(shadow, 0, 12), Color{0, 0, 0, 0.45f});
    c.paint(cover(rim, 0, 0), kHeatOutline);
    c.paint(cover(mask, 0, 0), [=](float, float y) {
        const float t = (y - t0) / span;
        return t < 0.5f ? mix(kHeatWhite, kHeatYellow, t * 2) : mix(kHeatOrange, kHeatRed, (t - 0.5f) * 2);
    });
    // A lit band across the upper half of the letters.
    c.paint(
        [&, f = cover(mask, 0, 0)](float x, float y) {
            const float t = (y - t0) / span;
            return (t > 0.08f && t < 0.3f) ? f(x, y) * 0.35f : 0.0f;
        },
        kWhite);
    out = std::move(c);
    return true;
}

} // namespace

std::vector<HubPicture> hubPictures() {
    std::vector<HubPicture> out;
    out.push_back({"UI/tile", hubTile()});
    out.push_back({"UI/playbutton", playSlab()});
    out.push_back({"UI/plate", hubPlate()});
    out.push_back({"UI/Icons/play", playIcon()});
    out.push_back({"UI/Icons/modes", modesIcon()});
    out.push_back({"UI/Icons/shop", shopIcon()});
    out.push_back({"UI/Icons/rubies", rubiesIcon()});
    out.push_back({"UI/Icons/leaderboards", leaderboardIcon()});
    out.push_back({"UI/Icons/credits", creditsIcon()});
    out.push_back({"UI/Icons/account", accountIcon()});
    out.push_back({"UI/Icons/tutorial", tutorialIcon()});
    out.push_back({"UI/Icons/watch", watchIcon()});
    out.push_back({"UI/Icons/quit", quitIcon()});
    Canvas words(1, 1);
    if (hubTitle(words)) out.push_back({"UI/title", std::move(words)});
    return out;
}

} // namespace assetgen
