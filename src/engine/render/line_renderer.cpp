#include "engine/render/line_renderer.h"

#include "engine/entity.h"
#include "engine/limits.h"

#include <algorithm>

namespace engine {

void LineRenderer::setColors(core::Color start, core::Color end) {
    gradient.setKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

SpriteHandle LineRenderer::texture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

const std::vector<BandVertex>& LineRenderer::band(float time) const {
    const Transform& t = entity().transform();
    // Points set by code past the limit are not drawn (content cannot have so many).
    std::vector<core::Vec2>& p = scratch_.points;
    p.resize(std::min(points.size(), limits::kMaxLinePoints));
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = useWorldSpace ? points[i].xy() : t.transformPoint(points[i].xy());
    const bool stretch = textureMode == TextureMode::Stretch;
    const float tile = textureScale.x;
    buildBand(
        scratch_, startWidth, endWidth, gradient,
        [stretch, tile](float f, float along) { return stretch ? f : along * tile; },
        textureOffset + textureScroll * time);
    return scratch_.band;
}

void LineRenderer::bakeMesh(Mesh& out) const {
    out.vertices.clear();
    out.colors.clear();
    core::Vec2 origin = entity().transform().position().xy();
    for (const BandVertex& v : band()) {
        out.vertices.push_back({v.position - origin, 0.0f});
        out.colors.push_back(v.color);
    }
}

Bounds LineRenderer::bounds() const {
    return bandBounds(band(), entity().transform().position().z);
}

} // namespace engine
