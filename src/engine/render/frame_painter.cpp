#include "engine/render/frame_painter.h"

#include "engine/effects/effects_drawer.h"
#include "engine/render/screenshot.h"

#include <SDL.h>

namespace engine {

FramePainter::FramePainter(SDL_Renderer* renderer, SDL_Surface* target, SoftwareDrawing drawing)
    : renderer_(renderer), scene_(renderer, target, drawing), ui_(scene_.textures()) {
    addEffectDrawers(scene_);
}

FramePainter::~FramePainter() = default;

void FramePainter::paint(Engine& engine, int width, int height) {
    scene_.draw(engine, width, height);
    ui_.draw(engine, width, height);
}

bool writeScreenshot(Engine& engine, const std::filesystem::path& file, int width, int height,
                     std::string& error) {
    SDL_Surface* picture = paintPicture(
        width, height,
        [&](SDL_Renderer* r, SDL_Surface* s) {
            FramePainter painter(r, s);
            painter.paint(engine, width, height);
        },
        error);
    if (!picture) return false;
    bool ok = savePng(picture, file, error);
    SDL_FreeSurface(picture);
    return ok;
}

} // namespace engine
