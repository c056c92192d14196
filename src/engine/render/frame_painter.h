#pragma once
// Everything one frame shows, drawn into one SDL renderer: the scene through its camera, then the
// UI canvases on top. The window keeps one painter; a screenshot makes its own.

#include "engine/render/scene_drawer.h"
#include "engine/ui/ui_drawer.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Engine;

class FramePainter {
public:
    // target: the surface the renderer draws into when it is a software renderer made over one
    // (a screenshot's picture); most drawing then writes straight into it.
    explicit FramePainter(SDL_Renderer* renderer, SDL_Surface* target = nullptr,
                          SoftwareDrawing drawing = SoftwareDrawing::Shortcuts);
    ~FramePainter();

    void paint(Engine& engine, int width, int height);
    // Whether the renderer is SDL's software renderer, and the surface it draws into from now on
    // (see the constructor).
    bool software() { return scene_.textures().software(); }
    void setTarget(SDL_Surface* target) { scene_.textures().setTarget(target); }
    SceneDrawer& scene() { return scene_; }
    UiDrawer& ui() { return ui_; }
    // The renderer lost what was drawn into its pictures (its targets were reset).
    void forgetPictures() { ui_.layer().forget(); }

private:
    // The player's brightness over everything drawn.
    void shade(float brightness, int width, int height);

    SDL_Renderer* renderer_;
    SceneDrawer scene_;
    UiDrawer ui_;
};

// Draws the engine's current frame through the software renderer and writes it as PNG.
bool writeScreenshot(Engine& engine, const std::filesystem::path& file, int width, int height,
                     std::string& error);

} // namespace engine
