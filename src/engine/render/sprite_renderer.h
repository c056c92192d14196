#pragma once
// Draws a sprite centred on its entity, rotated, scaled and mirrored with it, tinted by a colour.
// Simple mode shows the picture once at its natural size (100 pixels per world unit) times the
// entity's scale; tiled mode repeats it at natural size across `size` world units.

#include "core/color.h"
#include "core/vec.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"

namespace engine {

enum class DrawMode { Simple, Tiled };

class SpriteRenderer : public Renderer {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    SpriteHandle sprite;           // null draws nothing
    core::Color color{1, 1, 1, 1}; // tint, multiplied with the picture
    DrawMode drawMode = DrawMode::Simple;
    core::Vec2 size{0, 0}; // simple: size in world units before scale (0 = natural); tiled: area
    bool flipX = false;
    bool flipY = false;

    // Natural size of the picture in world units; the renderer learns it when the picture is loaded
    // (or from content that sets it), until then 1 x 1.
    core::Vec2 naturalSize() const { return natural_; }
    void setNaturalSize(core::Vec2 s) { natural_ = s; }

    // Size of the drawn rectangle in the entity's space.
    core::Vec2 drawnSize() const;
    // The cell the tiled mode repeats: the natural size, grown so at most kMaxTiledCells cover the
    // area (a tiny picture over a huge area would otherwise take minutes to draw).
    core::Vec2 tileSize() const;
    Bounds bounds() const override;

private:
    core::Vec2 natural_{1, 1};
};

} // namespace engine
