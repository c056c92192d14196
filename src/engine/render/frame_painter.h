#pragma once
// Everything one frame shows, drawn into one SDL renderer: the scene through its camera, then the
// UI canvases on top. The window keeps one painter; a screenshot makes its own.

#include "engine/render/scene_drawer.h"
#include "engine/ui/ui_drawer.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace engine {

class Engine;

class FramePainter {
public:
    explicit FramePainter(SDL_Renderer* renderer);
    ~FramePainter();

    void paint(Engine& engine, int width, int height);
    SceneDrawer& scene() { return scene_; }

private:
    SDL_Renderer* renderer_;
    SceneDrawer scene_;
    UiDrawer ui_;
};

// Draws the engine's current frame through the software renderer and writes it as PNG.
bool writeScreenshot(Engine& engine, const std::filesystem::path& file, int width, int height,
                     std::string& error);

} // namespace engine
