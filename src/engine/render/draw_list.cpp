#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

SDL_BlendMode blendOf(SDL_Texture* texture) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (texture) SDL_GetTextureBlendMode(texture, &mode);
    return mode;
}

// Far enough off any screen; a place past it (or not a number) is held there.
constexpr double kFar = 1 << 24;

int pixel(double v) {
    return static_cast<int>(std::isnan(v) ? 0.0 : std::clamp(v, -kFar, kFar));
}

SDL_Rect outerPixels(float x0, float y0, float x1, float y1) {
    if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1))
        return {pixel(-kFar), pixel(-kFar), pixel(2 * kFar), pixel(2 * kFar)};
    const int l = pixel(std::floor(x0)) - 1, t = pixel(std::floor(y0)) - 1;
    const int r = pixel(std::ceil(x1)) + 1, b = pixel(std::ceil(y1)) + 1;
    return {l, t, r - l, b - t};
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
           std::memcmp(&a.tex_coord, &b.tex_coord, sizeof a.tex_coord) == 0 && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

bool sameOp(const auto& a, const auto& b) {
    auto sameF = [](const SDL_FRect& x, const SDL_FRect& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return a.kind == b.kind && a.wholeTexture == b.wholeTexture && a.blend == b.blend &&
           a.texture == b.texture && a.part.x == b.part.x && a.part.y == b.part.y && a.part.w == b.part.w &&
           a.part.h == b.part.h && sameF(a.dst, b.dst) && a.tint.r == b.tint.r && a.tint.g == b.tint.g &&
           a.tint.b == b.tint.b && a.tint.a == b.tint.a && a.first == b.first && a.count == b.count;
}

} // namespace

void DrawList::fill(const SDL_FRect& dst, SDL_Color colour) {
    ops_.push_back({Kind::Fill, false, SDL_BLENDMODE_BLEND, nullptr, {}, dst, colour, 0, 0});
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect* part, const SDL_FRect& dst, SDL_Color tint) {
    ops_.push_back(
        {Kind::Copy, part == nullptr, blendOf(texture), texture, part ? *part : SDL_Rect{}, dst, tint, 0, 0});
}

void DrawList::geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
    if (count <= 0) return;
    ops_.push_back({Kind::Geometry,
                    false,
                    blendOf(texture),
                    texture,
                    {},
                    {},
                    {255, 255, 255, 255},
                    static_cast<int>(vertices_.size()),
                    count});
    vertices_.insert(vertices_.end(), vertices, vertices + count);
}

void DrawList::play(SDL_Renderer* renderer) const {
    for (const Op& op : ops_) {
        switch (op.kind) {
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, op.tint.r, op.tint.g, op.tint.b, op.tint.a);
            SDL_RenderFillRectF(renderer, &op.dst);
            break;
        case Kind::Copy:
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureColorMod(op.texture, op.tint.r, op.tint.g, op.tint.b);
            SDL_SetTextureAlphaMod(op.texture, op.tint.a);
            SDL_RenderCopyF(renderer, op.texture, op.wholeTexture ? nullptr : &op.part, &op.dst);
            break;
        case Kind::Geometry:
            // The vertices carry the colours (SDL leaves a texture's own out of geometry).
            if (op.texture) SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_RenderGeometry(renderer, op.texture, vertices_.data() + op.first, op.count, nullptr, 0);
            break;
        }
    }
}

void DrawList::clear() {
    ops_.clear();
    vertices_.clear();
}

bool DrawList::blendsOnly() const {
    return std::all_of(ops_.begin(), ops_.end(),
                       [](const Op& op) { return op.blend == SDL_BLENDMODE_BLEND; });
}

void DrawList::bounds(std::vector<SDL_Rect>& out) const {
    out.clear();
    for (const Op& op : ops_) {
        if (op.kind != Kind::Geometry) {
            out.push_back(outerPixels(op.dst.x, op.dst.y, op.dst.x + op.dst.w, op.dst.y + op.dst.h));
            continue;
        }
        float x0 = vertices_[op.first].position.x, x1 = x0, y0 = vertices_[op.first].position.y, y1 = y0;
        for (int i = op.first; i < op.first + op.count; ++i) {
            x0 = std::min(x0, vertices_[i].position.x);
            x1 = std::max(x1, vertices_[i].position.x);
            y0 = std::min(y0, vertices_[i].position.y);
            y1 = std::max(y1, vertices_[i].position.y);
        }
        out.push_back(outerPixels(x0, y0, x1, y1));
    }
}

bool DrawList::operator==(const DrawList& o) const {
    if (ops_.size() != o.ops_.size() || vertices_.size() != o.vertices_.size()) return false;
    for (size_t i = 0; i < ops_.size(); ++i)
        if (!sameOp(ops_[i], o.ops_[i])) return false;
    for (size_t i = 0; i < vertices_.size(); ++i)
        if (!sameVertex(vertices_[i], o.vertices_[i])) return false;
    return true;
}

} // namespace engine
