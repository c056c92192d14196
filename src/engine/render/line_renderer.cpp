#include "engine/render/line_renderer.h"

#include "engine/entity.h"

namespace engine {

void LineRenderer::setColors(core::Color start, core::Color end) {
    gradient.setKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

SpriteHandle LineRenderer::texture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::vector<BandVertex> LineRenderer::band(float time) const {
    std::vector<BandVertex> out;
    const size_t n = points.size();
    if (n < 2) return out;
    const Transform& t = entity().transform();
    std::vector<core::Vec2> p(n);
    for (size_t i = 0; i < n; ++i)
        p[i] = useWorldSpace ? points[i].xy() : t.transformPoint(points[i].xy());

    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + core::distance(p[i], p[i - 1]);
    const float total = along.back();

    core::Vec2 scroll = textureOffset + textureScroll * time;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        core::Vec2 dir;
        if (i == 0)
            dir = (p[1] - p[0]).normalized();
        else if (i == n - 1)
            dir = (p[i] - p[i - 1]).normalized();
        else
            dir = ((p[i + 1] - p[i]).normalized() + (p[i] - p[i - 1]).normalized()).normalized();
        core::Vec2 normal{-dir.y, dir.x};
        float f = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        float w = startWidth + (endWidth - startWidth) * f;
        core::Color c = gradient.evaluate(f);
        float u = textureMode == TextureMode::Stretch ? f : along[i] * textureScale.x;
        out.push_back({p[i] + normal * (w * 0.5f), c, {u + scroll.x, scroll.y}});
        out.push_back({p[i] - normal * (w * 0.5f), c, {u + scroll.x, 1.0f + scroll.y}});
    }
    return out;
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
    Bounds b;
    for (const BandVertex& v : band())
        b.add(v.position);
    b.z = entity().transform().position().z;
    return b;
}

} // namespace engine
