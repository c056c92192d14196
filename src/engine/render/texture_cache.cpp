#include "engine/render/texture_cache.h"

#include "core/log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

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

} // namespace

TextureCache::~TextureCache() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextureCache::Entry& TextureCache::get(const Sprite& sprite) {
    if (auto it = entries_.find(sprite.path); it != entries_.end()) return it->second;
    Entry e;
    SDL_Surface* surface = nullptr;
    if (sprite.file.empty()) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    } else {
        surface = IMG_Load(sprite.file.string().c_str());
        if (!surface)
            core::log::error("Could not read picture " + sprite.file.string() + ": " + IMG_GetError());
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
        SDL_FreeSurface(surface);
    }
    return entries_.emplace(sprite.path, e).first->second;
}

} // namespace engine
