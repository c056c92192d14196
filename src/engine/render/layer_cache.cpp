#include "engine/render/layer_cache.h"

#include <SDL.h>
#include <algorithm>
#include <utility>

namespace engine {

namespace {

// The picture is copied on in blocks of this many pixels a side: the parts of the screen the layer
// leaves clear are not blended at all (blending a clear pixel would leave it as it was).
constexpr int kBlock = 16;

SDL_BlendMode premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

} // namespace

LayerCache::LayerCache(SDL_Renderer* renderer) : renderer_(renderer) {}

LayerCache::~LayerCache() {
    if (picture_) SDL_DestroyTexture(picture_);
}

bool LayerCache::usable() const {
    if (!enabled_ || unsupported_ || !renderer_) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return false;
    // The software renderer has faster ways of its own (direct drawing, prepared copies).
    if ((info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
    // The picture is made for the whole output, unscaled.
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return SDL_GetRenderTarget(renderer_) == nullptr && !SDL_RenderIsClipEnabled(renderer_) && sx == 1.0f &&
           sy == 1.0f;
}

void LayerCache::show(DrawList& layer, int width, int height) {
    fromPicture_ = false;
    const bool still = !layer.empty() && layer == last_ && layer.blendsOnly();
    if (still && usable() && (valid_ || draw(layer, width, height)) && width == width_ && height == height_) {
        SDL_SetTextureColorMod(picture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture_, 255);
        SDL_RenderGeometry(renderer_, picture_, corners_.data(), static_cast<int>(corners_.size()), nullptr,
                           0);
        fromPicture_ = true;
    } else {
        valid_ = false;
        layer.play(renderer_);
    }
    std::swap(last_, layer);
    layer.clear();
}

bool LayerCache::draw(const DrawList& layer, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (!picture_ || width != width_ || height != height_) {
        if (picture_) SDL_DestroyTexture(picture_);
        picture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!picture_ || SDL_SetTextureBlendMode(picture_, premultiplied()) != 0) {
            // A renderer without render targets or this blend draws the layer call by call.
            if (picture_) SDL_DestroyTexture(picture_);
            picture_ = nullptr;
            unsupported_ = true;
            return false;
        }
        SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
        width_ = width;
        height_ = height;
    }
    if (SDL_SetRenderTarget(renderer_, picture_) != 0) {
        unsupported_ = true;
        return false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    layer.play(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    cover(layer, width, height);
    valid_ = true;
    return true;
}

void LayerCache::cover(const DrawList& layer, int width, int height) {
    const int cols = (width + kBlock - 1) / kBlock, rows = (height + kBlock - 1) / kBlock;
    blocks_.assign(static_cast<std::size_t>(cols) * rows, 0);
    layer.bounds(rects_);
    for (const SDL_Rect& r : rects_) {
        const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        const int x1 = std::min(width, r.x + r.w), y1 = std::min(height, r.y + r.h);
        if (x1 <= x0 || y1 <= y0) continue;
        for (int by = y0 / kBlock; by <= (y1 - 1) / kBlock; ++by)
            std::fill_n(blocks_.begin() + by * cols + x0 / kBlock, (x1 - 1) / kBlock - x0 / kBlock + 1, 1);
    }
    // One quad for each run of blocks along a row of blocks.
    corners_.clear();
    const float tw = static_cast<float>(width), th = static_cast<float>(height);
    for (int by = 0; by < rows; ++by)
        for (int bx = 0; bx < cols;) {
            if (!blocks_[by * cols + bx]) {
                ++bx;
                continue;
            }
            int end = bx;
            while (end < cols && blocks_[by * cols + end])
                ++end;
            const float x0 = static_cast<float>(bx * kBlock),
                        x1 = static_cast<float>(std::min(width, end * kBlock));
            const float y0 = static_cast<float>(by * kBlock),
                        y1 = static_cast<float>(std::min(height, (by + 1) * kBlock));
            auto at = [&](float x, float y) {
                return SDL_Vertex{{x, y}, {255, 255, 255, 255}, {x / tw, y / th}};
            };
            for (const SDL_Vertex& v :
                 {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y0), at(x0, y1), at(x1, y1)})
                corners_.push_back(v);
            bx = end;
        }
}

} // namespace engine
