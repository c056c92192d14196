#include "engine/render/cover_pass.h"

#include "engine/render/color_byte.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

void CoverPass::begin() {
    rects_.clear();
    opaque_ = true;
}

bool CoverPass::offer(Renderer& r, TextureCache& textures, const Camera& cam, float w, float h) {
    constexpr size_t kMostRects = 16;
    const size_t before = rects_.size();
    auto* s = dynamic_cast<SpriteRenderer*>(&r);
    bool upright = false;
    if (s) {
        const TextureCache::Entry& picture = textures.get(*s->sprite);
        upright = spriteCopies(*s, cam, picture, copies_); // none when it is not
        const bool shows = !picture.opaque || channelByte(s->color.a) < 255;
        for (const SpriteCopy& c : copies_) {
            if (c.part.w <= 0 || c.part.h <= 0) continue;
            const auto placed = placeCopy(c.topLeft, c.bottomRight, false, false, cam, w, h);
            if (!placed) continue;
            if (shows)
                opaque_ = false;
            else
                rects_.push_back(placed->dst);
        }
    }
    if (!upright || !opaque_ || rects_.size() > kMostRects) {
        rects_.resize(std::min(before, rects_.size()));
        return false;
    }
    return true;
}

bool CoverPass::covered(int w, int h) const {
    return covers(rects_, w, h);
}

bool covers(const std::vector<SDL_Rect>& rects, int w, int h) {
    // Cut the screen along every rectangle's edges; each piece must lie inside one rectangle. Asked
    // every frame of a few rectangles: the edges go on the stack when they fit.
    constexpr size_t kOnStack = 2 + 2 * 16;
    const size_t n = 2 + 2 * rects.size();
    std::array<int, kOnStack> xOnStack, yOnStack;
    std::vector<int> xOnHeap, yOnHeap;
    int* xs = xOnStack.data();
    int* ys = yOnStack.data();
    if (n > kOnStack) {
        xOnHeap.resize(n);
        yOnHeap.resize(n);
        xs = xOnHeap.data();
        ys = yOnHeap.data();
    }
    size_t k = 0;
    auto edges = [&](int x, int y) {
        xs[k] = x;
        ys[k] = y;
        ++k;
    };
    edges(0, 0);
    edges(w, h);
    for (const SDL_Rect& r : rects) {
        edges(std::clamp(r.x, 0, w), std::clamp(r.y, 0, h));
        edges(std::clamp(r.x + r.w, 0, w), std::clamp(r.y + r.h, 0, h));
    }
    std::sort(xs, xs + n);
    std::sort(ys, ys + n);
    const size_t nx = static_cast<size_t>(std::unique(xs, xs + n) - xs);
    const size_t ny = static_cast<size_t>(std::unique(ys, ys + n) - ys);
    for (size_t i = 0; i + 1 < nx; ++i)
        for (size_t j = 0; j + 1 < ny; ++j) {
            const bool inside = std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) {
                return r.x <= xs[i] && xs[i + 1] <= r.x + r.w && r.y <= ys[j] && ys[j + 1] <= r.y + r.h;
            });
            if (!inside) return false;
        }
    return true;
}

} // namespace engine
