#pragma once
// An upright sprite as copies of its picture, and where a copy lands on screen. The software
// renderer blits such copies many times faster than it fills triangles; the drawing and the
// measure of what covers the screen place them the same way.

#include "core/vec.h"
#include "engine/render/texture_cache.h"

#include <SDL_rect.h>
#include <optional>
#include <vector>

namespace engine {

class Camera;
class SpriteRenderer;

// Part of a picture, in texels.
struct Texels {
    int x, y, w, h;
};

// One copy of a sprite's picture: a part of it, upright on the world rectangle between two
// opposite corners.
struct SpriteCopy {
    Texels part;
    core::Vec2 topLeft, bottomRight;
};

// The copies an upright sprite is made of, into `out` (emptied first), cut as its triangles would
// be: one for a simple sprite, one per cell of a tiled one, the last row and column cut to fit.
// False when the sprite or the camera is turned, or the picture cannot be drawn: it then needs
// triangles.
bool spriteCopies(const SpriteRenderer& s, const Camera& cam, const TextureCache::Entry& picture,
                  std::vector<SpriteCopy>& out);

// Where a copy lands on a screen of w x h pixels: whole pixels, rounded the same way for an edge
// that two copies share so tiles meet exactly, and the flips a mirrored placement (the first
// corner right of or below the second) adds. None when it is empty or off the screen.
struct Placement {
    SDL_Rect dst;
    bool flipX, flipY;
};
std::optional<Placement> placeCopy(core::Vec2 topLeft, core::Vec2 bottomRight, bool flipX, bool flipY,
                                   const Camera& cam, float w, float h);

} // namespace engine
