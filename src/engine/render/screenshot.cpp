#include "engine/render/screenshot.h"

#include "core/file_replace.h"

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

namespace {
// The encoder writes into memory, so a full disk or a device at the path shows in the one write
// that follows instead of leaving a cut picture behind.
size_t appendBytes(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 bytesSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 atEnd(SDL_RWops* rw, Sint64, int) {
    return bytesSize(rw);
}
int noClose(SDL_RWops*) {
    return 0;
}
} // namespace

bool savePng(SDL_Surface* picture, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = bytesSize;
    rw->seek = atEnd;
    rw->read = nullptr;
    rw->write = appendBytes;
    rw->close = noClose;
    const int encoded = IMG_SavePNG_RW(picture, rw, 0);
    SDL_FreeRW(rw);
    if (encoded != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    if (!core::replaceFile(file, bytes, error)) {
        error = "cannot write " + file.string() + ": " + error;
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
