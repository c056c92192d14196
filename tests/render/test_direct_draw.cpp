// Drawing straight into the screen's surface must give SDL's own picture: blended and opaque
// copies against SDL's blit, turned sprites' textured triangles against SDL's software
// renderer, each clipped at the screen's edges, on both surfaces a window may have (ARGB8888,
// and RGB888 whose fourth byte means nothing and is compared as nothing).

#include "engine/render/direct_draw.h"
#include "engine/render/screenshot.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

SDL_Surface* surfaceOf(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
}

const Uint32 kScreenFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

// Every alpha from clear to opaque, and colours that vary in all channels (on RGB888, noise in
// the byte that means nothing).
void noise(SDL_Surface* s, unsigned seed) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            Uint32 a = seed >> 24;
            if (x % 7 == 0) a = 0;
            if (x % 5 == 0) a = 255;
            row[x] = a << 24 | (seed & 0xffffff);
        }
    }
}

SDL_Surface* duplicate(SDL_Surface* s) {
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, s->format->format);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                    static_cast<const Uint8*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    return copy;
}

int largestDifference(SDL_Surface* a, SDL_Surface* b) {
    int most = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Rgba p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            most = std::max(
                {most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        }
    return most;
}

struct Placement {
    SDL_Rect part;
    int x, y;
};
// Inside, and reaching past each edge of a 64 x 48 screen.
const Placement kPlacements[] = {
    {{0, 0, 30, 20}, 10, 10}, {{3, 2, 20, 15}, -7, 5},  {{0, 0, 30, 20}, 50, 40},
    {{5, 5, 25, 15}, 20, -9}, {{0, 0, 30, 20}, -40, 0}, {{0, 0, 30, 20}, 70, 10},
};

} // namespace

TEST(DirectDraw, CopiesMatchSdlsBlitBlendedOrNotAndClipAtTheEdges) {
    SDL_Surface* picture = surfaceOf(30, 20);
    noise(picture, 7);
    for (const Uint32 format : kScreenFormats)
        for (const bool blend : {true, false}) {
            SDL_SetSurfaceBlendMode(picture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            for (const Placement& p : kPlacements) {
                SDL_Surface* ours = surfaceOf(64, 48, format);
                noise(ours, 99);
                SDL_Surface* sdls = duplicate(ours);
                SDL_Rect part = p.part, at{p.x, p.y, 0, 0};
                SDL_BlitSurface(picture, &part, sdls, &at);
                copyDirect(ours, picture, p.part, p.x, p.y, blend);
                EXPECT_EQ(largestDifference(ours, sdls), 0)
                    << SDL_GetPixelFormatName(format) << (blend ? " blended at " : " at ") << p.x << ", "
                    << p.y;
                SDL_FreeSurface(ours);
                SDL_FreeSurface(sdls);
            }
        }
    SDL_FreeSurface(picture);
}

TEST(DirectDraw, TurnedTexturedTrianglesMatchSdlsSoftwareRenderer) {
    SDL_Surface* picture = surfaceOf(40, 30);
    noise(picture, 3);
    struct Case {
        float turn;   // radians
        float cx, cy; // centre on the 64 x 48 screen
        SDL_Color tint;
    };
    const Case cases[] = {
        {0.4f, 32, 24, {255, 255, 255, 255}},      // inside
        {-1.1f, 5, 40, {255, 255, 255, 255}},      // past the left and bottom edges
        {2.5f, 60, 3, {200, 120, 255, 180}},       // tinted and translucent, past the top right
        {0.3f, 30.5f, 20.7f, {255, 255, 255, 90}}, // fractional corners
    };
    for (const Uint32 format : kScreenFormats)
        for (const Case& c : cases) {
            SDL_Surface* sdls = surfaceOf(64, 48, format);
            noise(sdls, 11);
            SDL_Surface* ours = duplicate(sdls);
            // A sprite's quad as the drawer makes it, texture coordinates half a texel inside.
            const float hw = 18, hh = 13, co = std::cos(c.turn), si = std::sin(c.turn);
            auto at = [&](float x, float y, float u, float v) {
                return SDL_Vertex{{c.cx + x * co - y * si, c.cy + x * si + y * co}, c.tint, {u, v}};
            };
            const float u0 = 0.5f / 40, u1 = 1 - u0, v0 = 0.5f / 30, v1 = 1 - v0;
            const SDL_Vertex a = at(-hw, -hh, u0, v0), b = at(hw, -hh, u1, v0), d = at(hw, hh, u1, v1),
                             e = at(-hw, hh, u0, v1);
            const SDL_Vertex quad[] = {a, b, d, a, d, e};
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdls);
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, t, quad, 6, nullptr, 0);
            SDL_RenderFlush(r);
            ASSERT_TRUE(blendTrianglesDirect(ours, picture, quad, 6));
            EXPECT_EQ(largestDifference(ours, sdls), 0)
                << SDL_GetPixelFormatName(format) << " turned by " << c.turn;
            // Upright, SDL copies the rectangle instead: that is left to it.
            const SDL_Vertex upright[] = {{{c.cx - hw, c.cy - hh}, c.tint, {u0, v0}},
                                          {{c.cx + hw, c.cy - hh}, c.tint, {u1, v0}},
                                          {{c.cx + hw, c.cy + hh}, c.tint, {u1, v1}}};
            EXPECT_FALSE(blendTrianglesDirect(ours, picture, upright, 3));
            SDL_DestroyTexture(t);
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(ours);
            SDL_FreeSurface(sdls);
        }
    SDL_FreeSurface(picture);
}

TEST(DirectDraw, TrianglesWithCornersOfDifferentColoursAreLeftToSdl) {
    SDL_Surface* picture = surfaceOf(4, 4);
    SDL_Surface* screen = surfaceOf(16, 16);
    const SDL_Vertex tri[] = {{{1, 1}, {255, 0, 0, 255}, {0, 0}},
                              {{12, 2}, {0, 255, 0, 255}, {1, 0}},
                              {{4, 14}, {255, 0, 0, 255}, {0, 1}}};
    EXPECT_FALSE(blendTrianglesDirect(screen, picture, tri, 3));
    SDL_FreeSurface(picture);
    SDL_FreeSurface(screen);
}

TEST(DirectDraw, OnlyScreensWithColoursWhereArgbKeepsThemAreDrawnInto) {
    const struct {
        Uint32 format;
        bool direct;
    } cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, true}, {SDL_PIXELFORMAT_RGB888, true},  {SDL_PIXELFORMAT_ABGR8888, false},
        {SDL_PIXELFORMAT_BGR888, false},  {SDL_PIXELFORMAT_RGB565, false}, {SDL_PIXELFORMAT_RGBA8888, false},
    };
    for (const auto& c : cases) {
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, c.format);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(drawableDirectly(screen), c.direct) << SDL_GetPixelFormatName(c.format);
        SDL_FreeSurface(screen);
    }
    EXPECT_FALSE(drawableDirectly(nullptr));
    // A picture drawn must be ARGB8888 even where the screen may be RGB888.
    SDL_Surface* screen = surfaceOf(16, 16, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* picture = surfaceOf(4, 4, SDL_PIXELFORMAT_RGB888);
    const SDL_Vertex tri[] = {{{1, 1}, {255, 255, 255, 255}, {0, 0}},
                              {{12, 2}, {255, 255, 255, 255}, {1, 0}},
                              {{4, 14}, {255, 255, 255, 255}, {0, 1}}};
    EXPECT_FALSE(blendTrianglesDirect(screen, picture, tri, 3));
    SDL_FreeSurface(picture);
    SDL_FreeSurface(screen);
}
