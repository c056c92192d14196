#pragma once
// A layer drawn over the frame (the UI) that has not changed since the last frame is shown from a
// picture of it, one blended copy instead of every panel, button and label blended in turn: on
// a GPU renderer without a GPU (Mesa's software GL) each blended pixel costs CPU, and a menu's
// panels cover most of the screen. A layer that changes every frame is drawn call by call, as
// before, so it never pays for the picture.
//
// The picture holds the layer premultiplied by its alpha (the calls blended into a clear
// texture), and is blended on with "one, one minus source alpha": the same sum the calls make one
// by one, rounded once instead of at every call (a channel may differ by a unit or two of 255).

#include "engine/render/draw_list.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class LayerCache {
public:
    explicit LayerCache(SDL_Renderer* renderer);
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Draws `layer` onto the renderer's width x height output: from the picture when it is the same
    // as the layer shown last time, else call by call. Takes the list's calls (it is left empty).
    void show(DrawList& layer, int width, int height);
    // The picture's pixels were lost (the renderer's targets were reset): it is drawn anew.
    void forget() { valid_ = false; }
    // Whether the last layer shown came from the picture.
    bool fromPicture() const { return fromPicture_; }
    // Pictures are never used when this is false (the yardstick they are measured against).
    void setEnabled(bool on) { enabled_ = on; }

private:
    // Whether the renderer can draw into a picture and blend one premultiplied, now.
    bool usable() const;
    bool draw(const DrawList& layer, int width, int height);
    // The picture's blocks that the layer may touch, as triangles to copy them with.
    void cover(const DrawList& layer, int width, int height);

    SDL_Renderer* renderer_;
    bool enabled_ = true;
    bool unsupported_ = false; // the renderer refused a picture once; it is not asked again
    SDL_Texture* picture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
    bool fromPicture_ = false;
    DrawList last_;
    // Kept between frames so showing a layer allocates nothing once warm.
    std::vector<SDL_Rect> rects_;
    std::vector<std::uint8_t> blocks_;
    std::vector<SDL_Vertex> corners_;
};

} // namespace engine
