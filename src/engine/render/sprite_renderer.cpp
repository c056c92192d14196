#include "engine/render/sprite_renderer.h"

#include "engine/entity.h"
#include "engine/limits.h"

#include <cmath>

namespace engine {

core::Vec2 SpriteRenderer::drawnSize() const {
    if (size.x > 0.0f && size.y > 0.0f) return size;
    return natural_;
}

core::Vec2 SpriteRenderer::tileSize() const {
    const core::Vec2 area = drawnSize();
    core::Vec2 cell = natural_;
    if (cell.x <= 0.0f || cell.y <= 0.0f) return cell;
    const double cells = std::ceil(std::fabs(area.x) / cell.x) * std::ceil(std::fabs(area.y) / cell.y);
    const double most = static_cast<double>(limits::kMaxTiledCells);
    if (cells > most) cell = cell * static_cast<float>(std::sqrt(cells / most) * 1.01);
    return cell;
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
