#include "engine/render/texture_cache.h"

#include "core/log.h"
#include "core/regular_file.h"
#include "engine/render/direct_draw.h"
#include "engine/render/picture_check.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>

namespace engine {

namespace {

// Scaled copies kept at most: 8 million pixels (32 MB), several screens' worth at 1080 x 1920.
constexpr std::int64_t kScaledPixelBudget = 8'000'000;
// Copies of at most this many pixels are made the first time they are asked for.
constexpr std::int64_t kSmallPixels = 48 * 48;
// Frames a scaled copy may go unused before it is let go (a few seconds at 60 frames a second).
constexpr std::uint64_t kScaledUnusedFrames = 180;

bool opaque(SDL_Surface* s) {
    if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format)) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool all = true;
    for (int y = 0; y < rgba->h && all; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                all = false;
                break;
            }
    }
    SDL_FreeSurface(rgba);
    return all;
}

// Mirrors a 32-bit picture in place.
void mirror(SDL_Surface* s, bool flipX, bool flipY) {
    auto px = [s](int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
    };
    if (flipX)
        for (int y = 0; y < s->h; ++y)
            for (int a = 0, b = s->w - 1; a < b; ++a, --b)
                std::swap(*px(a, y), *px(b, y));
    if (flipY)
        for (int a = 0, b = s->h - 1; a < b; ++a, --b)
            for (int x = 0; x < s->w; ++x)
                std::swap(*px(x, a), *px(x, b));
}

// Multiplies every pixel of an ARGB8888 picture by a tint, as SDL's tinted copy does. A pixel
// left with an alpha under 4 would change what lies beneath by less than 4 of 255 (no eye sees
// it) and is made fully transparent, so a faded spark's glow is cut to what still shows.
void multiply(SDL_Surface* s, TextureCache::Tint t) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = (p >> 24) * t.a / 255, r = ((p >> 16) & 0xff) * t.r / 255,
                         g = ((p >> 8) & 0xff) * t.g / 255, b = (p & 0xff) * t.b / 255;
            row[x] = a < 4 ? 0 : a << 24 | r << 16 | g << 8 | b;
        }
    }
}

} // namespace

// The smallest rectangle holding every pixel of an ARGB8888 picture that is not fully transparent.
SDL_Rect visiblePart(SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TextureCache::TextureCache(SDL_Renderer* renderer, SDL_Surface* target, SoftwareDrawing drawing)
    : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = drawing == SoftwareDrawing::Shortcuts && renderer &&
                SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    setTarget(target);
}

void TextureCache::setTarget(SDL_Surface* target) {
    target_ = software_ && drawableDirectly(target) ? target : nullptr;
}

TextureCache::~TextureCache() {
    for (auto& [k, s] : scaled_) {
        if (s.ready.texture) SDL_DestroyTexture(s.ready.texture);
        if (s.ready.pixels) SDL_FreeSurface(s.ready.pixels);
    }
    for (auto& [k, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.pixels) SDL_FreeSurface(e.pixels);
    }
}

namespace {
// Reads the whole file (a regular one, within its size) and checks its declared size before the
// decoder unpacks it; none, with a logged error, for anything else.
SDL_Surface* loadPicture(const std::filesystem::path& file) {
    const auto fail = [&](const std::string& why) -> SDL_Surface* {
        core::log::error("Could not read picture " + file.string() + ": " + why);
        return nullptr;
    };
    core::FileRead r = core::readRegularFile(file, kMaxPictureFileBytes);
    if (r.status != core::FileStatus::Ok) return fail(r.error);
    if (std::string why = pictureProblem(r.bytes); !why.empty()) return fail(why);
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(r.bytes.data(), static_cast<int>(r.bytes.size())), 1);
    if (!s) return fail(IMG_GetError());
    return s;
}
} // namespace

const TextureCache::Entry& TextureCache::get(const Sprite& sprite) {
    if (auto it = entries_.find(sprite.path); it != entries_.end()) return it->second;
    Entry e;
    SDL_Surface* surface = nullptr;
    if (sprite.file.empty()) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    } else {
        surface = loadPicture(sprite.file);
    }
    if (surface) {
        e.opaque = opaque(surface);
        // Pictures are kept as ARGB8888, the format SDL's software blitters have fast paths for
        // (and what window surfaces use), whatever the file held.
        if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
            if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
                SDL_FreeSurface(surface);
                surface = argb;
            }
        }
        e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        e.width = surface->w;
        e.height = surface->h;
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        if (software_ && e.texture) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
            e.pixels = surface;
        } else {
            SDL_FreeSurface(surface);
        }
    }
    return entries_.emplace(sprite.path, e).first->second;
}

TextureCache::Prepared TextureCache::prepared(const Entry& picture, SDL_Rect part, int width, int height,
                                              bool flipX, bool flipY, Tint tint) {
    if (!picture.pixels || part.w <= 0 || part.h <= 0 || width <= 0 || height <= 0) return {};
    auto step = [](Uint8 v) { return static_cast<Uint8>(std::min(255, (v + 2) / 4 * 4)); };
    tint = {step(tint.r), step(tint.g), step(tint.b), step(tint.a)};
    const ScaledKey key{&picture, part.x, part.y, part.w, part.h, width, height, flipX, flipY, tint};
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        it = scaled_.emplace(key, Scaled{{}, frame_, 0}).first;
        // A large copy waits to be asked for again; a small one (a spark) is made at once,
        // costing about what SDL's own scaled, tinted copy would.
        if (pixels > kSmallPixels) return {};
    }
    Scaled& s = it->second;
    const bool recent = s.lastFrame + 1 >= frame_;
    s.lastFrame = frame_;
    if (s.ready.texture || !recent) return s.ready;
    if (scaledPixels_ + pixels > kScaledPixelBudget) return {};
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return {};
    // The same nearest-pixel scaling SDL's own scaled copy does, so the picture looks the same.
    if (part.w == width && part.h == height)
        SDL_BlitSurface(picture.pixels, &part, out, nullptr);
    else
        SDL_BlitScaled(picture.pixels, &part, out, nullptr);
    mirror(out, flipX, flipY);
    if (!tint.white()) multiply(out, tint);
    s.ready.opaque = tint.a == 255 && (picture.opaque || opaque(out));
    s.ready.shown = s.ready.opaque ? SDL_Rect{0, 0, width, height} : visiblePart(out);
    s.ready.texture = SDL_CreateTextureFromSurface(renderer_, out);
    if (s.ready.texture && target_)
        s.ready.pixels = out;
    else
        SDL_FreeSurface(out);
    if (s.ready.texture) {
        s.pixels = pixels;
        scaledPixels_ += pixels;
    }
    return s.ready;
}

int TextureCache::preparedCount() const {
    int n = 0;
    for (const auto& [k, s] : scaled_)
        n += s.ready.texture != nullptr;
    return n;
}

void TextureCache::beginFrame() {
    ++frame_;
    plain_ = false;
    if (target_) {
        SDL_Rect view{};
        SDL_RenderGetViewport(renderer_, &view);
        float sx = 0, sy = 0;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        plain_ = view.x == 0 && view.y == 0 && view.w == target_->w && view.h == target_->h &&
                 !SDL_RenderIsClipEnabled(renderer_) && sx == 1.0f && sy == 1.0f;
    }
    if (frame_ % 60 != 0) return;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastFrame + kScaledUnusedFrames < frame_) {
            if (it->second.ready.texture) SDL_DestroyTexture(it->second.ready.texture);
            if (it->second.ready.pixels) SDL_FreeSurface(it->second.ready.pixels);
            scaledPixels_ -= it->second.pixels;
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
