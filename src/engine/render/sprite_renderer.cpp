#include "engine/render/sprite_renderer.h"

#include "engine/entity.h"

namespace engine {

core::Vec2 SpriteRenderer::drawnSize() const {
    if (size.x > 0.0f && size.y > 0.0f) return size;
    return natural_;
}

Bounds SpriteRenderer::bounds() const {
    Bounds b;
    if (!sprite) return b;
    const Transform& t = entity().transform();
    core::Vec2 h = drawnSize() * 0.5f;
    for (core::Vec2 c :
         {core::Vec2{-h.x, -h.y}, core::Vec2{h.x, -h.y}, core::Vec2{h.x, h.y}, core::Vec2{-h.x, h.y}})
        b.add(t.transformPoint(c));
    b.z = t.position().z;
    return b;
}

} // namespace engine
