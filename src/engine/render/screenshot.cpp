#include "engine/render/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

SDL_Surface* paintPicture(int width, int height, const std::function<void(SDL_Renderer*)>& paint,
                          std::string& error) {
    return paintPicture(
        width, height, [&](SDL_Renderer* r, SDL_Surface*) { paint(r); }, error);
}

SDL_Surface* paintPicture(int width, int height,
                          const std::function<void(SDL_Renderer*, SDL_Surface*)>& paint, std::string& error) {
    // ARGB8888, which keeps alpha in the picture: the software renderer's fast blitters and direct
    // drawing write into it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        error = std::string("cannot draw into a picture: ") + SDL_GetError();
        SDL_FreeSurface(s);
        return nullptr;
    }
    paint(r, s);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    return s;
}

bool savePng(SDL_Surface* picture, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(picture, file.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

Rgba pixelAt(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 v = *reinterpret_cast<const Uint32*>(row + x * 4);
    Rgba c{};
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

} // namespace engine
