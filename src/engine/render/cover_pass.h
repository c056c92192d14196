#pragma once
// The measure taken before a frame is drawn: whether the lowest sprites, in drawing order, are
// opaque upright copies that together fill the screen (a backdrop's tiles do), so that clearing the
// screen first would only be painted over. It draws nothing.

#include "engine/render/sprite_copies.h"
#include "engine/render/texture_cache.h"

#include <SDL_rect.h>
#include <vector>

namespace engine {

class Camera;
class Renderer;

class CoverPass {
public:
    // Starts a frame's measure.
    void begin();
    // The next renderer in drawing order. False once the measure is settled: a renderer that is not
    // an opaque upright copy ends it (and adds nothing), and so do too many rectangles.
    bool offer(Renderer& r, TextureCache& textures, const Camera& cam, float w, float h);
    // Whether the copies offered until the measure settled cover the screen of w x h pixels.
    bool covered(int w, int h) const;

private:
    std::vector<SDL_Rect> rects_;
    bool opaque_ = true;             // false once a copy would show what lies under it
    std::vector<SpriteCopy> copies_; // kept to save allocations
};

// Whether the rectangles together cover the screen of w x h pixels.
bool covers(const std::vector<SDL_Rect>& rects, int w, int h);

} // namespace engine
