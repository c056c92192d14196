#include "engine/render/direct_draw.h"

#include "engine/render/pixel_blend.h"
#include "engine/render/whole_division.h"

#include <SDL_surface.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

bool unlocked(const SDL_Surface* s) {
    return s && s->format && s->pixels && !SDL_MUSTLOCK(s);
}

// Pictures are read as ARGB8888 (the texture cache keeps them so).
bool readableDirectly(const SDL_Surface* s) {
    return unlocked(s) && s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

Uint32* rowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
}
const Uint32* rowOf(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                           static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// A point of SDL's triangle setup: whole pixels doubled (its fixed point of one bit).
struct Point {
    std::int64_t x, y;
};

std::int64_t cross(Point a, Point b, Point c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether the edge a->b is a top or left edge, whose pixel centres the triangle keeps.
bool topLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// A quotient n / d (n >= 0, d > 0) followed exactly while n grows by a fixed step.
struct Stepper {
    std::int64_t q, r, dq, dr, d;
    Stepper(std::int64_t n, std::int64_t step, std::int64_t den)
        : q(n / den), r(n % den), dq(floorDiv(step, den)), dr(step - floorDiv(step, den) * den), d(den) {}
    void next() {
        q += dq;
        r += dr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

// One triangle, given as SDL's software renderer keeps it: corners in doubled whole pixels,
// texels in whole numbers, one colour.
void blitTriangle(SDL_Surface* target, const SDL_Surface* picture, Point d0, Point d1, Point d2, Point s0,
                  Point s1, Point s2, SDL_Color c) {
    std::int64_t area = cross(d0, d1, d2);
    if (area == 0) return;
    // The box of pixels, clipped to the target.
    const std::int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const std::int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    std::int64_t bx = minX >> 1, by = minY >> 1;
    std::int64_t bw = (maxX - minX) >> 1, bh = (maxY - minY) >> 1;
    const SDL_Rect clip{0, 0, target->w, target->h};
    const std::int64_t cx0 = std::max<std::int64_t>(bx, clip.x), cy0 = std::max<std::int64_t>(by, clip.y);
    const std::int64_t cx1 = std::min<std::int64_t>(bx + bw, clip.x + clip.w);
    const std::int64_t cy1 = std::min<std::int64_t>(by + bh, clip.y + clip.h);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    bx = cx0;
    by = cy0;
    bw = cx1 - cx0;
    bh = cy1 - cy0;
    // The texel interpolation reaches its largest values, so those are pulled in by one.
    {
        const std::int64_t sx0 = std::min({s0.x, s1.x, s2.x}), sx1 = std::max({s0.x, s1.x, s2.x});
        const std::int64_t sy0 = std::min({s0.y, s1.y, s2.y}), sy1 = std::max({s0.y, s1.y, s2.y});
        for (Point* s : {&s0, &s1, &s2}) {
            if (sx1 > sx0 && s->x == sx1) --s->x;
            if (sy1 > sy0 && s->y == sy1) --s->y;
        }
    }
    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Each corner's weight steps by these for one pixel right (x) and one down (y).
    const std::int64_t w0x = sign * (d1.y - d2.y) * 2, w1x = sign * (d2.y - d0.y) * 2,
                       w2x = sign * (d0.y - d1.y) * 2;
    const std::int64_t w0y = sign * (d2.x - d1.x) * 2, w1y = sign * (d0.x - d2.x) * 2,
                       w2y = sign * (d1.x - d0.x) * 2;
    const Point start{bx * 2 + 1, by * 2 + 1};
    std::int64_t w0row = sign * cross(d1, d2, start), w1row = sign * cross(d2, d0, start),
                 w2row = sign * cross(d0, d1, start);
    const std::int64_t least0 = topLeft(d1, d2, clockwise) ? 0 : 1,
                       least1 = topLeft(d2, d0, clockwise) ? 0 : 1,
                       least2 = topLeft(d0, d1, clockwise) ? 0 : 1;
    const std::int64_t su0 = s0.x - s2.x, su1 = s1.x - s2.x, sv0 = s0.y - s2.y, sv1 = s1.y - s2.y;
    const bool tintRgb = c.r != 255 || c.g != 255 || c.b != 255, tintA = c.a != 255;
    const std::int64_t stepU = w0x * su0 + w1x * su1, stepV = w0x * sv0 + w1x * sv1;
    const std::int64_t wx[3] = {w0x, w1x, w2x};
    const std::int64_t least[3] = {least0, least1, least2};
    for (std::int64_t y = 0; y < bh; ++y) {
        const std::int64_t w[3] = {w0row, w1row, w2row};
        // The run of columns inside all three edges.
        std::int64_t first = 0, last = bw - 1;
        narrowToEdges(w, wx, least, first, last);
        if (first <= last) {
            const std::int64_t a0 = w[0] + first * w0x, a1 = w[1] + first * w1x;
            Stepper u(a0 * su0 + a1 * su1 + s2.x * area, stepU, area);
            Stepper v(a0 * sv0 + a1 * sv1 + s2.y * area, stepV, area);
            Uint32* out = rowOf(target, static_cast<int>(by + y)) + bx;
            for (std::int64_t i = first; i <= last; ++i, u.next(), v.next()) {
                // Clamped: a corner placed exactly on the picture's far edge would read past it.
                const std::int64_t tu = std::clamp<std::int64_t>(u.q, 0, picture->w - 1);
                const std::int64_t tv = std::clamp<std::int64_t>(v.q, 0, picture->h - 1);
                const Uint32 p = rowOf(picture, static_cast<int>(tv))[tu];
                if (!(p >> 24)) continue; // clear: leaves the screen as it is
                if (!tintRgb && !tintA && p >> 24 == 255) {
                    out[i] = p; // opaque and untinted: SDL's blend gives the texel itself
                    continue;
                }
                Uint32 sa = p >> 24, sr = (p >> 16) & 0xff, sg = (p >> 8) & 0xff, sb = p & 0xff;
                if (tintRgb) {
                    sr = sr * c.r / 255;
                    sg = sg * c.g / 255;
                    sb = sb * c.b / 255;
                }
                if (tintA) sa = sa * c.a / 255;
                if (sa == 0) continue; // leaves the screen as it is
                if (sa < 255) {
                    sr = sr * sa / 255;
                    sg = sg * sa / 255;
                    sb = sb * sa / 255;
                }
                const Uint32 d = out[i], keep = 255 - sa;
                out[i] = (sa + keep * (d >> 24) / 255) << 24 | (sr + keep * ((d >> 16) & 0xff) / 255) << 16 |
                         (sg + keep * ((d >> 8) & 0xff) / 255) << 8 | (sb + keep * (d & 0xff) / 255);
            }
        }
        w0row += w0y;
        w1row += w1y;
        w2row += w2y;
    }
}

} // namespace

bool drawableDirectly(const SDL_Surface* s) {
    // An X11 window's surface has no alpha: red, green and blue lie where ARGB8888 keeps them,
    // and SDL blends into them with the same arithmetic, leaving the fourth byte meaningless.
    return unlocked(s) &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

void copyDirect(SDL_Surface* target, const SDL_Surface* picture, SDL_Rect part, int x, int y, bool blend) {
    // Clip the part to the picture, then the placement to the target (SDL leaves the clip
    // rectangle of its last command on the surface).
    const int px0 = std::max(part.x, 0), py0 = std::max(part.y, 0);
    const int px1 = std::min(part.x + part.w, picture->w), py1 = std::min(part.y + part.h, picture->h);
    x += px0 - part.x;
    y += py0 - part.y;
    const SDL_Rect clip{0, 0, target->w, target->h};
    const int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
    const int x1 = std::min(x + (px1 - px0), clip.x + clip.w),
              y1 = std::min(y + (py1 - py0), clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) return;
    const int sx = px0 + (x0 - x), sy = py0 + (y0 - y), w = x1 - x0;
    for (int row = y0; row < y1; ++row) {
        const Uint32* from = rowOf(picture, sy + (row - y0)) + sx;
        Uint32* to = rowOf(target, row) + x0;
        if (!blend) {
            std::memcpy(to, from, static_cast<size_t>(w) * 4);
            continue;
        }
        blendRow(from, to, w);
    }
}

bool blendTrianglesDirect(SDL_Surface* target, const SDL_Surface* picture, const SDL_Vertex* verts,
                          int count) {
    if (!drawableDirectly(target) || !readableDirectly(picture)) return false;
    constexpr float kFar = 1e6f;
    for (int i = 0; i < count; ++i) {
        const SDL_Vertex& v = verts[i];
        // SDL copies an upright rectangle of two triangles instead of filling them: a triangle
        // with an edge along a pixel axis is left to it.
        const SDL_FPoint q = verts[i - i % 3 + (i % 3 + 1) % 3].position;
        if (v.position.x == q.x || v.position.y == q.y) return false;
        if (!(std::fabs(v.position.x) < kFar && std::fabs(v.position.y) < kFar)) return false;
        if (!(v.tex_coord.x >= 0.0f && v.tex_coord.x <= 1.0f && v.tex_coord.y >= 0.0f &&
              v.tex_coord.y <= 1.0f))
            return false;
        const SDL_Color c = v.color, c0 = verts[i - i % 3].color;
        if (c.r != c0.r || c.g != c0.g || c.b != c0.b || c.a != c0.a) return false;
    }
    const float pw = static_cast<float>(picture->w), ph = static_cast<float>(picture->h);
    // Corners as SDL's software renderer takes them: screen positions cut towards zero to whole
    // pixels, texture coordinates scaled to texels and cut the same way.
    auto corner = [](const SDL_Vertex& v) {
        return Point{static_cast<std::int64_t>(static_cast<int>(v.position.x)) * 2,
                     static_cast<std::int64_t>(static_cast<int>(v.position.y)) * 2};
    };
    auto texel = [&](const SDL_Vertex& v) {
        return Point{static_cast<int>(v.tex_coord.x * pw), static_cast<int>(v.tex_coord.y * ph)};
    };
    for (int i = 0; i + 2 < count; i += 3)
        blitTriangle(target, picture, corner(verts[i]), corner(verts[i + 1]), corner(verts[i + 2]),
                     texel(verts[i]), texel(verts[i + 1]), texel(verts[i + 2]), verts[i].color);
    return true;
}

} // namespace engine
