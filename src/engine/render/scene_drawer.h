#pragma once
// The drawing pass: clears to the camera's background and draws every visible renderer of the
// scene (and of the set that survives scene changes) that the camera's culling volume meets,
// by sorting order. It never changes game state beyond telling renderers their pictures' sizes.

#include "core/color.h"
#include "core/vec.h"
#include "engine/render/cover_pass.h"
#include "engine/render/sprite_copies.h"
#include "engine/render/texture_cache.h"
#include "engine/render/triangle_fill.h"

#include <SDL_rect.h>
#include <functional>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Engine;
class Scene;
class Camera;
class Renderer;

class SceneDrawer {
public:
    // target: the surface a software renderer draws into, when known (see TextureCache).
    explicit SceneDrawer(SDL_Renderer* renderer, SDL_Surface* target = nullptr,
                         SoftwareDrawing drawing = SoftwareDrawing::Shortcuts)
        : textures_(renderer, target, drawing) {}

    // Draws into the renderer's whole output of width x height pixels.
    void draw(Engine& engine, int width, int height);
    // How many renderers the last draw drew (after culling).
    int drawnCount() const { return drawn_; }

    TextureCache& textures() { return textures_; }

    // Extra drawers run by kind of renderer (particles, trails); each gets the pass to draw with.
    using Extra = std::function<bool(Renderer&, SceneDrawer&, const Camera&, float w, float h, double time)>;
    void addExtra(Extra e) { extras_.push_back(std::move(e)); }

    // Helpers the drawers share: a textured or plain list of triangles in world space.
    struct WorldVertex {
        float x, y;
        float r, g, b, a;
        float u, v;
    };
    void triangles(const std::vector<WorldVertex>& verts, const Camera& cam, float w, float h,
                   const Sprite* texture);
    // Part of a picture copied upright onto the world rectangle between two opposite corners,
    // tinted (see sprite_copies.h). A mirrored placement is drawn mirrored.
    using Texels = engine::Texels;
    void copy(const Sprite& picture, Texels part, core::Vec2 topLeft, core::Vec2 bottomRight,
              core::Color tint, bool flipX, bool flipY, const Camera& cam, float w, float h);

    // Between these, copies a GPU renderer would make one by one (a particle system's sparks) are
    // gathered into one geometry call; drawn in the same order, with the same corners and tints.
    void beginBatch();
    void endBatch();

private:
    void flushBatch();
    void drawSprite(class SpriteRenderer& s, const Camera& cam, float w, float h);
    // An upright sprite as copies of its picture; false when it is turned and needs triangles.
    bool copySprite(class SpriteRenderer& s, const Camera& cam, float w, float h);
    void drawLine(class LineRenderer& l, const Camera& cam, float w, float h, double time);

    // Whether the sprites drawn first fill the whole screen without showing through (a measure of
    // its own, taken before drawing).
    bool hidesBackground(const Camera& cam, float w, float h);

    struct Item {
        Renderer* r;
        float z;
        size_t index;
    };

    TextureCache textures_;
    std::vector<Extra> extras_;
    int drawn_ = 0;
    std::size_t frameVertices_ = 0; // triangle corners drawn this frame
    std::vector<Item> items_;       // kept between frames so drawing allocates nothing once warm
    CoverPass cover_;
    std::vector<SpriteCopy> copies_;      // an upright sprite's copies, kept to save allocations
    std::vector<SDL_Vertex> screenVerts_; // triangles' corners on screen, kept to save allocations
    std::vector<WorldVertex> worldVerts_; // a tiled sprite's or a line's triangles, kept likewise
    TriangleFill fill_;
    bool batching_ = false;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batch_; // the gathered copies' corners, kept to save allocations
};

// The first camera on an active entity of the scene, else of the persistent set; null if none.
Camera* mainCamera(Engine& engine);

} // namespace engine
