#include "engine/render/triangle_fill.h"

#include "engine/render/pixel_blend.h"
#include "engine/render/whole_division.h"

#include <SDL_surface.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr int kSub = 256; // sub-pixel steps a pixel: corners snap to 1/256 of a pixel

struct Fixed {
    std::int64_t x, y;
};

Fixed snap(SDL_FPoint p) {
    return {std::llround(static_cast<double>(p.x) * kSub), std::llround(static_cast<double>(p.y) * kSub)};
}

// Twice the signed area of (a, b, p), in sub-pixel units squared; positive when p lies to the
// right of a->b on a y-down screen.
std::int64_t edge(Fixed a, Fixed b, Fixed p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Whether a pixel centre exactly on the edge a->b counts as inside. Two triangles sharing an
// edge walk it in opposite directions, so exactly one of them takes such a pixel.
bool takesEdge(Fixed a, Fixed b) {
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    return dy > 0 || (dy == 0 && dx > 0);
}

// `src` (not premultiplied) over `dst`, both ARGB8888, as the renderer's blend would stack them.
Uint32 over(Uint32 dst, unsigned r, unsigned g, unsigned b, unsigned a) {
    const unsigned da = dst >> 24;
    if (da == 0 || a == 255) return a << 24 | r << 16 | g << 8 | b;
    const unsigned keep = da * (255 - a) / 255; // what the lower layer still shows, of 255
    const unsigned oa = a + keep;
    auto mix = [&](unsigned s, unsigned d) { return (s * a + d * keep + oa / 2) / oa; };
    return oa << 24 | mix(r, (dst >> 16) & 0xff) << 16 | mix(g, (dst >> 8) & 0xff) << 8 | mix(b, dst & 0xff);
}

float channel(SDL_Color c, int ch) {
    return static_cast<float>(ch == 0 ? c.r : ch == 1 ? c.g : ch == 2 ? c.b : c.a);
}

} // namespace

TriangleFill::~TriangleFill() {
    if (scratch_) SDL_DestroyTexture(scratch_);
}

bool TriangleFill::draw(SDL_Renderer* renderer, const SDL_Vertex* verts, int count, int width, int height,
                        SDL_Surface* target) {
    if (target) {
        width = std::min(width, target->w);
        height = std::min(height, target->h);
    }
    if (count < 3 || width <= 0 || height <= 0) return true;
    // Corners far off the screen (or not numbers at all) are left to SDL, which clips them.
    constexpr float kFar = 1e6f;
    for (int i = 0; i < count; ++i)
        if (!(std::fabs(verts[i].position.x) < kFar && std::fabs(verts[i].position.y) < kFar)) return false;
    // The screen box around every triangle.
    float x0 = verts[0].position.x, x1 = x0, y0 = verts[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, verts[i].position.x);
        x1 = std::max(x1, verts[i].position.x);
        y0 = std::min(y0, verts[i].position.y);
        y1 = std::max(y1, verts[i].position.y);
    }
    auto clampTo = [](float v, int hi) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
    };
    const SDL_Rect box{clampTo(std::floor(x0), width), clampTo(std::floor(y0), height), 0, 0};
    const int right = clampTo(std::ceil(x1), width), bottom = clampTo(std::ceil(y1), height);
    if (right <= box.x || bottom <= box.y) return true;
    SDL_Rect area{box.x, box.y, right - box.x, bottom - box.y};
    spans_.assign(static_cast<size_t>(area.h), Span{});
    if (target) {
        SDL_RenderFlush(renderer); // what the renderer has queued lies beneath
        auto* origin = static_cast<Uint8*>(target->pixels) + area.y * target->pitch + area.x * 4;
        for (int i = 0; i + 2 < count; i += 3)
            fill(verts + i, area, reinterpret_cast<Uint32*>(origin), target->pitch, true);
        return true;
    }

    if (owner_ != renderer || area.w > scratchW_ || area.h > scratchH_) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        // Grown to the screen's size at once when too small, so it is made a few times at most.
        scratchW_ = std::max(area.w, std::min(width, std::max(scratchW_, 256)));
        scratchH_ = std::max(area.h, std::min(height, std::max(scratchH_, 256)));
        scratch_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     scratchW_, scratchH_);
        owner_ = renderer;
        if (!scratch_) {
            scratchW_ = scratchH_ = 0;
            return false;
        }
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect local{0, 0, area.w, area.h};
    void* raw = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch_, &local, &raw, &pitch) != 0) return false;
    auto* pixels = static_cast<Uint32*>(raw);
    for (int y = 0; y < area.h; ++y)
        std::memset(reinterpret_cast<Uint8*>(pixels) + y * pitch, 0, static_cast<size_t>(area.w) * 4);
    for (int i = 0; i + 2 < count; i += 3)
        fill(verts + i, area, pixels, pitch, false);
    SDL_UnlockTexture(scratch_);
    // Blended in slabs of rows, each only as wide as what was filled in it: a long diagonal or
    // tapering trail leaves most of its box empty.
    constexpr int kSlab = 16;
    for (int top = 0; top < area.h; top += kSlab) {
        int from = area.x + area.w, to = area.x;
        for (int y = top; y < std::min(area.h, top + kSlab); ++y) {
            from = std::min(from, spans_[static_cast<size_t>(y)].from);
            to = std::max(to, spans_[static_cast<size_t>(y)].to);
        }
        if (to <= from) continue;
        const int rows = std::min(kSlab, area.h - top);
        const SDL_Rect src{from - area.x, top, to - from, rows}, dst{from, area.y + top, to - from, rows};
        SDL_RenderCopy(renderer, scratch_, &src, &dst);
    }
    return true;
}

void TriangleFill::fill(const SDL_Vertex* v, SDL_Rect box, Uint32* pixels, int pitch, bool direct) {
    Fixed p[3] = {snap(v[0].position), snap(v[1].position), snap(v[2].position)};
    SDL_Color c[3] = {v[0].color, v[1].color, v[2].color};
    std::int64_t area = edge(p[0], p[1], p[2]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(c[1], c[2]);
        area = -area;
    }
    // Rows and columns whose pixel centres may fall inside, within the box.
    const auto lo = [](std::int64_t a, std::int64_t b, std::int64_t d) { return std::min({a, b, d}); };
    const auto hi = [](std::int64_t a, std::int64_t b, std::int64_t d) { return std::max({a, b, d}); };
    auto firstCentre = [](std::int64_t s) { // first pixel whose centre is at or after s
        return static_cast<int>(std::ceil((static_cast<double>(s) / kSub) - 0.5));
    };
    const int xa = std::max(box.x, firstCentre(lo(p[0].x, p[1].x, p[2].x)));
    const int xb = std::min(box.x + box.w - 1, firstCentre(hi(p[0].x, p[1].x, p[2].x) + 1) - 1);
    const int ya = std::max(box.y, firstCentre(lo(p[0].y, p[1].y, p[2].y)));
    const int yb = std::min(box.y + box.h - 1, firstCentre(hi(p[0].y, p[1].y, p[2].y) + 1) - 1);
    if (xa > xb || ya > yb) return;

    // Edge k is opposite corner k; its function is that corner's weight, times the area.
    const Fixed e0a = p[1], e0b = p[2], e1a = p[2], e1b = p[0], e2a = p[0], e2b = p[1];
    const bool take[3] = {takesEdge(e0a, e0b), takesEdge(e1a, e1b), takesEdge(e2a, e2b)};
    // Steps of each edge function for one pixel right (dx) and one pixel down (dy).
    const std::int64_t dx[3] = {-(e0b.y - e0a.y) * kSub, -(e1b.y - e1a.y) * kSub, -(e2b.y - e2a.y) * kSub};
    const std::int64_t dy[3] = {(e0b.x - e0a.x) * kSub, (e1b.x - e1a.x) * kSub, (e2b.x - e2a.x) * kSub};
    const Fixed start{static_cast<std::int64_t>(xa) * kSub + kSub / 2,
                      static_cast<std::int64_t>(ya) * kSub + kSub / 2};
    std::int64_t row[3] = {edge(e0a, e0b, start), edge(e1a, e1b, start), edge(e2a, e2b, start)};
    const bool flat = c[0].r == c[1].r && c[1].r == c[2].r && c[0].g == c[1].g && c[1].g == c[2].g &&
                      c[0].b == c[1].b && c[1].b == c[2].b && c[0].a == c[1].a && c[1].a == c[2].a;
    // A pixel is inside when every edge function is at least its threshold: 0 on an edge that
    // takes its centres, else 1 (the functions are whole numbers).
    const std::int64_t least[3] = {take[0] ? 0 : 1, take[1] ? 0 : 1, take[2] ? 0 : 1};
    const float inv = static_cast<float>(1.0 / static_cast<double>(area));
    const float dl0 = static_cast<float>(dx[0]) * inv, dl1 = static_cast<float>(dx[1]) * inv;
    const int columns = xb - xa;
    for (int y = ya; y <= yb; ++y) {
        // The run of columns i (x = xa + i) inside all three edges on this row.
        std::int64_t first = 0, last = columns;
        narrowToEdges(row, dx, least, first, last);
        if (first <= last) {
            Span& span = spans_[static_cast<size_t>(y - box.y)];
            span.from = std::min(span.from, xa + static_cast<int>(first));
            span.to = std::max(span.to, xa + static_cast<int>(last) + 1);
            auto* line = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(pixels) + (y - box.y) * pitch) +
                         (xa - box.x);
            // The run's colours first, then one pass that lays them over the row.
            const size_t n = static_cast<size_t>(last - first + 1);
            if (run_.size() < n) run_.resize(n);
            Uint32* colours = run_.data();
            if (flat) {
                const Uint32 only =
                    Uint32{c[0].a} << 24 | Uint32{c[0].r} << 16 | Uint32{c[0].g} << 8 | c[0].b;
                std::fill(colours, colours + n, only);
            } else {
                // Each channel is linear along the row: fixed point with 16 fraction bits.
                const float l0 = static_cast<float>(row[0] + first * dx[0]) * inv;
                const float l1 = static_cast<float>(row[1] + first * dx[1]) * inv;
                std::int32_t value[4], stepBy[4];
                for (int ch = 0; ch < 4; ++ch) {
                    const float q0 = channel(c[0], ch), q1 = channel(c[1], ch), q2 = channel(c[2], ch);
                    value[ch] = static_cast<std::int32_t>((q2 + (q0 - q2) * l0 + (q1 - q2) * l1) * 65536.0f +
                                                          32768.0f);
                    stepBy[ch] = static_cast<std::int32_t>(((q0 - q2) * dl0 + (q1 - q2) * dl1) * 65536.0f);
                }
                for (size_t i = 0; i < n; ++i) {
                    auto at = [&](int ch) {
                        return static_cast<Uint32>(
                            std::clamp(value[ch] + stepBy[ch] * static_cast<std::int32_t>(i), 0, 255 << 16) >>
                            16);
                    };
                    colours[i] = at(3) << 24 | at(0) << 16 | at(1) << 8 | at(2);
                }
            }
            if (direct) {
                blendRow(colours, line + first, static_cast<int>(n));
            } else {
                for (size_t i = 0; i < n; ++i)
                    if (const Uint32 v = colours[i]; v >> 24)
                        line[first + static_cast<std::int64_t>(i)] =
                            over(line[first + static_cast<std::int64_t>(i)], (v >> 16) & 0xff,
                                 (v >> 8) & 0xff, v & 0xff, v >> 24);
            }
        }
        row[0] += dy[0];
        row[1] += dy[1];
        row[2] += dy[2];
    }
}

} // namespace engine
