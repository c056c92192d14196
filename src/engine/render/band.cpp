#include "engine/render/band.h"

namespace engine {

void buildBand(BandScratch& scratch, float startWidth, float endWidth, const Gradient& gradient,
               const std::function<float(float, float)>& u, core::Vec2 scroll) {
    const std::vector<core::Vec2>& p = scratch.points;
    std::vector<BandVertex>& out = scratch.band;
    out.clear();
    const size_t n = p.size();
    if (n < 2) return;
    std::vector<float>& along = scratch.along;
    along.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + core::distance(p[i], p[i - 1]);
    const float total = along.back();

    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        core::Vec2 dir;
        if (i == 0)
            dir = (p[1] - p[0]).normalized();
        else if (i == n - 1)
            dir = (p[i] - p[i - 1]).normalized();
        else
            dir = ((p[i + 1] - p[i]).normalized() + (p[i] - p[i - 1]).normalized()).normalized();
        if (dir.lengthSquared() == 0.0f) dir = {1, 0};
        const core::Vec2 normal{-dir.y, dir.x};
        const float f = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        const float w = startWidth + (endWidth - startWidth) * f;
        const core::Color c = gradient.evaluate(f);
        const float uu = u(f, along[i]) + scroll.x;
        out.push_back({p[i] + normal * (w * 0.5f), c, {uu, scroll.y}});
        out.push_back({p[i] - normal * (w * 0.5f), c, {uu, 1.0f + scroll.y}});
    }
}

Bounds bandBounds(const std::vector<BandVertex>& band, float z) {
    Bounds b;
    for (const BandVertex& v : band)
        b.add(v.position);
    b.z = z;
    return b;
}

} // namespace engine
