#include "engine/render/texture_cache.h"

#include "core/log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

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
        e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        e.width = surface->w;
        e.height = surface->h;
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(surface);
    }
    return entries_.emplace(sprite.path, e).first->second;
}

} // namespace engine
