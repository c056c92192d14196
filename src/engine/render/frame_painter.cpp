#include "engine/render/frame_painter.h"

#include "engine/effects/effects_drawer.h"
#include "engine/engine.h"
#include "engine/render/screenshot.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

FramePainter::FramePainter(SDL_Renderer* renderer, SDL_Surface* target, SoftwareDrawing drawing)
    : renderer_(renderer), scene_(renderer, target, drawing), ui_(scene_.textures()) {
    addEffectDrawers(scene_);
}

FramePainter::~FramePainter() = default;

void FramePainter::paint(Engine& engine, int width, int height) {
    scene_.draw(engine, width, height);
    ui_.draw(engine, width, height);
    shade(engine.brightness(), width, height);
}

void FramePainter::shade(float brightness, int width, int height) {
    // Darker is a veil of black over the whole picture; lighter adds white to every pixel.
    if (brightness > 0.99f && brightness < 1.01f) return;
    const SDL_Rect all{0, 0, width, height};
    if (brightness < 1.0f) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, static_cast<Uint8>((1.0f - brightness) * 255.0f));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
        const auto add = static_cast<Uint8>(std::min(1.0f, brightness - 1.0f) * 255.0f);
        SDL_SetRenderDrawColor(renderer_, add, add, add, 255);
    }
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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
