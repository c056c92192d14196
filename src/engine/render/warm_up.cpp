#include "engine/render/warm_up.h"

#include <SDL.h>

namespace engine {

int warmUpRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return 0;
    // The software renderer has no shaders to build.
    if (info.flags & SDL_RENDERER_SOFTWARE) return 0;
    int drawn = 0;
    const SDL_Rect pixel{0, 0, 1, 1};
    // The game draws blended and, for opaque backdrops, unblended.
    const SDL_BlendMode modes[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (SDL_BlendMode mode : modes) {
        SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_RenderFillRect(renderer, &pixel);
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 format = info.texture_formats[i];
        // Video formats (planes of luma and chroma) are never drawn by the game.
        if (SDL_ISPIXELFORMAT_FOURCC(format)) continue;
        SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!t) continue;
        const Uint32 black[1] = {0};
        SDL_UpdateTexture(t, nullptr, black, sizeof black);
        for (SDL_BlendMode mode : modes) {
            SDL_SetTextureBlendMode(t, mode);
            SDL_RenderCopy(renderer, t, nullptr, &pixel);
        }
        SDL_DestroyTexture(t);
        ++drawn;
    }
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    return drawn;
}

} // namespace engine
