#include "climb_art.h"

#include "palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace assetgen {

namespace {

using core::Color;
using namespace palette;

constexpr float kPi = std::numbers::pi_v<float>;

// Value noise on a lattice that wraps every `cells` cells, so a picture made of it tiles.
class WrapNoise {
public:
    WrapNoise(int cells, std::uint32_t seed) : cells_(cells), seed_(seed) {}

    // (u, v) in lattice cells; smooth, in [0, 1].
    float at(float u, float v) const {
        const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
        const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const float a = corner(x0, y0), b = corner(x0 + 1, y0);
        const float c = corner(x0, y0 + 1), d = corner(x0 + 1, y0 + 1);
        return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
    }

private:
    float corner(int x, int y) const {
        x = ((x % cells_) + cells_) % cells_;
        y = ((y % cells_) + cells_) % cells_;
        std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                          static_cast<std::uint32_t>(y) * 668265263u + seed_ * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
    }
    int cells_;
    std::uint32_t seed_;
};

// Fractal noise over a picture `size` pixels across that wraps at its edges.
float fbm(float x, float y, float size, int baseCells, std::uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        WrapNoise n(cells, seed + static_cast<std::uint32_t>(o) * 101u);
        sum += amp * n.at(x / size * static_cast<float>(cells), y / size * static_cast<float>(cells));
        norm += amp;
        amp *= 0.5f;
        cells *= 2;
    }
    return sum / norm;
}

float all(float, float) {
    return 1.0f;
}

// Paints a disc at (cx, cy) and its copies one picture away, so it wraps across the edges.
void wrappedCircle(Canvas& c, float cx, float cy, float r, Color colour, bool wrapY) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    for (float ox : {-w, 0.0f, w})
        for (float oy : {-h, 0.0f, h}) {
            if (!wrapY && oy != 0.0f) continue;
            if (cx + ox + r < 0 || cx + ox - r > w || cy + oy + r < 0 || cy + oy - r > h) continue;
            c.paint([=](float x, float y) { return circle(x, y, cx + ox, cy + oy, r); }, colour);
        }
}

// A cheap deterministic sequence for placing details.
struct Scatter {
    std::uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

} // namespace

Canvas volcanoBackdrop() {
    Canvas c(800, 800);
    // Layered basalt: broad patches of lighter and darker rock.
    c.paint(all, [](float x, float y) {
        const float n = fbm(x, y, 800, 4, 11, 4);
        return n < 0.5f ? mix(kNightDeep, kNight, n * 2) : mix(kNight, kNightLight, (n - 0.5f) * 2.2f);
    });
    // Faint cracks with heat behind them: where a second noise crosses its middle.
    c.paint(
        [](float x, float y) {
            const float n = fbm(x, y, 800, 5, 29, 3);
            return std::clamp(1.0f - std::abs(n - 0.5f) * 90.0f, 0.0f, 1.0f);
        },
        Color{kEmberDim.r, kEmberDim.g, kEmberDim.b, 0.4f});
    // Far embers, a few and small.
    Scatter rnd{7};
    for (int i = 0; i < 14; ++i) {
        const float ex = rnd.next() * 800, ey = rnd.next() * 800, er = 2.0f + rnd.next() * 3.0f;
        wrappedCircle(c, ex, ey, er * 2.5f, Color{kHeatOrange.r, kHeatOrange.g, kHeatOrange.b, 0.08f}, true);
        wrappedCircle(c, ex, ey, er, Color{kHeatYellow.r, kHeatYellow.g, kHeatYellow.b, 0.35f}, true);
    }
    return c;
}

Canvas cavernBackdrop() {
    Canvas c(800, 800);
    // Deep garnet rock in broad patches, cooler and more violet than the volcano's basalt.
    const Color deep = Color::hex(0x12061a), mid = Color::hex(0x2a0c2c), light = Color::hex(0x44143c);
    c.paint(all, [=](float x, float y) {
        const float n = fbm(x, y, 800, 4, 17, 4);
        return n < 0.5f ? mix(deep, mid, n * 2) : mix(mid, light, (n - 0.5f) * 2.2f);
    });
    // Veins of ruby light where a second noise crosses its middle.
    c.paint(
        [](float x, float y) {
            const float n = fbm(x, y, 800, 5, 31, 3);
            return std::clamp(1.0f - std::abs(n - 0.5f) * 70.0f, 0.0f, 1.0f);
        },
        Color::hex(0xc0306a, 0.3f));
    // Far gems: small glints, pink and red, a few of them.
    Scatter rnd{13};
    for (int i = 0; i < 22; ++i) {
        const float ex = rnd.next() * 800, ey = rnd.next() * 800, er = 1.5f + rnd.next() * 2.5f;
        const Color glint = (i % 3 == 0) ? Color::hex(0xff9ad0) : Color::hex(0xff3a6a);
        wrappedCircle(c, ex, ey, er * 3.0f, Color{glint.r, glint.g, glint.b, 0.10f}, true);
        wrappedCircle(c, ex, ey, er, Color{glint.r, glint.g, glint.b, 0.55f}, true);
    }
    return c;
}

Canvas lavaSurface() {
    Canvas c(900, 1200);
    // Two and five crests across the tile: whole numbers, so neighbouring tiles join.
    auto surface = [](float x) {
        const float t = x / 900.0f * 2 * kPi;
        return 14.0f + 5.0f * std::sin(2 * t) + 3.0f * std::sin(5 * t + 1.3f);
    };
    // Heat haze above the crest up to the tile's edge, where the lava kills.
    c.paint([&](float, float y) { return y < 30 ? 1.0f : 0.0f; },
            [](float, float y) {
                return Color{kHeatYellow.r, kHeatYellow.g, kHeatYellow.b, 0.25f + y / 120.0f};
            });
    c.paint([&](float x, float y) { return edge(surface(x) - y); },
            [](float, float y) {
                const float t = y / 1200.0f;
                if (t < 0.08f) return mix(kHeatYellow, kHeatOrange, t / 0.08f);
                if (t < 0.35f) return mix(kHeatOrange, kHeatRed, (t - 0.08f) / 0.27f);
                return mix(kHeatRed, kHeatDeep, (t - 0.35f) / 0.65f);
            });
    // Dark crust floating on it, edged with glow; the noise wraps at 900 pixels across.
    c.paint(
        [&](float x, float y) {
            if (y < surface(x) + 30) return 0.0f;
            const float n = fbm(x, y * 1.8f, 900, 9, 5, 3);
            return std::clamp((n - 0.62f) * 25.0f, 0.0f, 1.0f);
        },
        [](float, float y) {
            return Color{kHeatDeep.r, kHeatDeep.g, kHeatDeep.b, std::clamp(0.35f + y / 800.0f, 0.0f, 0.85f)};
        });
    // The bright crest line.
    c.paint([&](float x, float y) { return edge(std::abs(y - surface(x) - 3) - 3.5f); }, kHeatWhite);
    Scatter rnd{3};
    for (int i = 0; i < 22; ++i) {
        const float bx = rnd.next() * 900, by = 50 + rnd.next() * 500, br = 4 + rnd.next() * 9;
        wrappedCircle(c, bx, by, br + 3, Color{kHeatOrange.r, kHeatOrange.g, kHeatOrange.b, 0.9f}, false);
        wrappedCircle(c, bx, by, br, Color{kHeatYellow.r, kHeatYellow.g, kHeatYellow.b, 0.9f}, false);
        wrappedCircle(c, bx - br * 0.35f, by - br * 0.35f, br * 0.3f, Color{1, 1, 1, 0.5f}, false);
    }
    return c;
}

Canvas lavaPool() {
    // A small pool seen from the side: a glow over it, a bright rim where it meets the air, the
    // rising lava's colours below, and a few bubbles breaking the surface. Not tiled, so its ends
    // round off like a puddle's.
    Canvas c(280, 140);
    const float crest = 46.0f;
    auto surface = [=](float x) { return crest + 3.0f * std::sin(x / 280.0f * 4 * kPi + 0.6f); };
    // The glow fades out upward and toward the ends.
    c.paint([=](float x, float y) { return y < surface(x) ? roundedRect(x, y, 10, 4, 270, 80, 30) : 0.0f; },
            [=](float, float y) {
                return Color{kHeatYellow.r, kHeatYellow.g, kHeatYellow.b,
                             0.4f * std::clamp(y / crest, 0.0f, 1.0f)};
            });
    auto body = [=](float x, float y) {
        return std::min(edge(surface(x) - y), roundedRect(x, y, 2, crest - 10, 278, 138, 30));
    };
    c.paint(body, [=](float, float y) {
        const float t = (y - crest) / (140.0f - crest);
        if (t < 0.25f) return mix(kHeatYellow, kHeatOrange, t / 0.25f);
        return mix(kHeatOrange, kHeatRed, std::min(1.0f, (t - 0.25f) / 0.75f));
    });
    c.paint([=](float x, float y) { return std::min(body(x, y), edge(std::abs(y - surface(x) - 3) - 3.5f)); },
            kHeatWhite);
    Scatter rnd{11};
    for (int i = 0; i < 5; ++i) {
        const float bx = 40 + rnd.next() * 200, br = 6 + rnd.next() * 7, by = surface(bx) + br * 0.4f;
        c.paint([=](float x, float y) { return circle(x, y, bx, by, br + 2); },
                Color{kHeatOrange.r, kHeatOrange.g, kHeatOrange.b, 0.95f});
        c.paint([=](float x, float y) { return circle(x, y, bx, by, br); },
                Color{kHeatYellow.r, kHeatYellow.g, kHeatYellow.b, 0.95f});
        c.paint([=](float x, float y) { return circle(x, y, bx - br * 0.35f, by - br * 0.35f, br * 0.3f); },
                Color{1, 1, 1, 0.6f});
    }
    return c;
}

Canvas rockTile() {
    Canvas c(200, 200);
    c.paint(all, kRockOutline);
    // Four courses of blocks, every other one offset by half a block: seamless both ways.
    for (int row = 0; row < 4; ++row)
        for (int i = -1; i < 2; ++i) {
            const float x0 = static_cast<float>(i) * 100.0f + (row % 2 ? 50.0f : 0.0f), y0 = row * 50.0f;
            c.paint(
                [=](float x, float y) {
                    return roundedRect(x, y, x0 + 2.5f, y0 + 2.5f, x0 + 97.5f, y0 + 47.5f, 7);
                },
                [=](float x, float y) {
                    const float n = fbm(x, y, 200, 4, 17 + static_cast<std::uint32_t>(row), 3);
                    const Color face = mix(kRockLight, kRock, (y - y0) / 45.0f);
                    return mix(face, kRockShadow, n * 0.7f);
                });
            // A lit top edge and a shaded foot on each block.
            c.paint(
                [=](float x, float y) { return roundedRect(x, y, x0 + 8, y0 + 5, x0 + 92, y0 + 10, 2.5f); },
                Color{kRockLight.r, kRockLight.g, kRockLight.b, 0.9f});
            c.paint(
                [=](float x, float y) { return roundedRect(x, y, x0 + 6, y0 + 40, x0 + 94, y0 + 45, 2.5f); },
                Color{kRockShadow.r, kRockShadow.g, kRockShadow.b, 0.8f});
        }
    return c;
}

Canvas spikeTile() {
    Canvas c(40, 40);
    // Glowing rock at the base.
    c.paint([](float, float y) { return y > 30 ? 1.0f : 0.0f; },
            [](float, float y) { return mix(kHeatRed, kHeatDeep, (y - 30) / 10.0f); });
    // A triangle from (4, 38) and (36, 38) up to the tip (20, 3), widened by grow pixels.
    auto spike = [](float x, float y, float grow) {
        const float side = (std::abs(x - 20) * 35.0f - (y - 3) * 16.0f) / std::hypot(35.0f, 16.0f);
        return edge(std::max(side, y - 38.0f) - grow);
    };
    c.paint([&](float x, float y) { return spike(x, y, 2.5f); }, kHeatOutline);
    c.paint([&](float x, float y) { return spike(x, y, 0.0f); },
            [](float x, float y) {
                const Color hot = mix(kHeatWhite, kHeatYellow, y / 20.0f);
                const Color body = y < 20 ? hot : mix(kHeatYellow, kHeatOrange, (y - 20) / 18.0f);
                return x < 20 ? body : mix(body, kHeatRed, 0.45f); // the right face in shade
            });
    return c;
}

Canvas gadgetBar(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h), r = H * 0.5f;
    c.paint([=](float x, float y) { return roundedRect(x, y, 0.5f, 0.5f, W - 0.5f, H - 0.5f, r); },
            kGadgetOutline);
    c.paint([=](float x, float y) { return roundedRect(x, y, 4, 4, W - 4, H - 4, r - 4); },
            [=](float, float y) { return mix(kGadgetLight, kGadgetShadow, y / H); });
    c.paint([=](float x, float y) { return roundedRect(x, y, r, 6, W - r, 6 + H * 0.15f, H * 0.07f); },
            Color{1, 1, 1, 0.35f});
    return c;
}

Canvas gadgetHub() {
    Canvas c(56, 56);
    c.paint([](float x, float y) { return circle(x, y, 28, 28, 27); }, kGadgetOutline);
    c.paint([](float x, float y) { return circle(x, y, 28, 28, 23); },
            [](float, float y) { return mix(kGadgetLight, kGadgetShadow, y / 56.0f); });
    c.paint([](float x, float y) { return circle(x, y, 28, 28, 8); }, kGadgetOutline);
    return c;
}

Canvas goldCoin() {
    Canvas c(64, 64);
    c.paint([](float x, float y) { return circle(x, y, 32, 32, 31); }, kGoldOutline);
    c.paint([](float x, float y) { return circle(x, y, 32, 32, 27.5f); },
            [](float x, float y) { return mix(kGoldLight, kGoldShadow, (x + y - 10) / 100.0f); });
    c.paint([](float x, float y) { return circle(x, y, 32, 32, 20); },
            [](float x, float y) { return mix(kGoldShadow, kGold, (x + y - 20) / 70.0f); });
    // A raised bar, lit from the top left.
    c.paint([](float x, float y) { return roundedRect(x, y, 27, 18, 37, 46, 3); }, kGoldOutline);
    c.paint([](float x, float y) { return roundedRect(x, y, 29, 20, 35, 44, 2); }, kGoldLight);
    c.paint([](float x, float y) { return circle(x, y, 21, 19, 5); }, Color{1, 1, 1, 0.8f});
    return c;
}

Canvas spark() {
    Canvas c(32, 32);
    // A soft glow with a bright core: reads as a hot fleck at any size.
    c.paint([](float x, float y) { return circle(x, y, 16, 16, 15.5f); },
            [](float x, float y) {
                const float d = std::hypot(x - 16, y - 16) / 15.5f;
                return Color{1, 1, 1, std::clamp(1.0f - d, 0.0f, 1.0f) * 0.8f};
            });
    c.paint([](float x, float y) { return circle(x, y, 16, 16, 5.5f); }, kWhite);
    return c;
}

} // namespace assetgen
