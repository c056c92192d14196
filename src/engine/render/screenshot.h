#pragma once
// Pictures of a frame through SDL's software renderer, with or without a display.

#include <filesystem>
#include <functional>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Engine;

// Draws with `paint` into a fresh RGBA picture of width x height pixels; null (and error set)
// when SDL cannot make one. The caller frees it with SDL_FreeSurface.
SDL_Surface* paintPicture(int width, int height, const std::function<void(SDL_Renderer*)>& paint,
                          std::string& error);
// The same, telling `paint` the picture the renderer draws into (to write into it directly).
SDL_Surface* paintPicture(int width, int height,
                          const std::function<void(SDL_Renderer*, SDL_Surface*)>& paint, std::string& error);

// Writes a picture as PNG; false and error set when the file cannot be written.
bool savePng(SDL_Surface* picture, const std::filesystem::path& file, std::string& error);

// The colour of one pixel of an RGBA picture (tests and checks).
struct Rgba {
    unsigned char r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
Rgba pixelAt(SDL_Surface* picture, int x, int y);

} // namespace engine
