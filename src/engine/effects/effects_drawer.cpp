#include "engine/effects/effects_drawer.h"

#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"
#include "engine/entity.h"
#include "engine/render/camera.h"
#include "engine/render/scene_drawer.h"

#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace {

using WV = SceneDrawer::WorldVertex;

WV vertex(core::Vec2 p, core::Color c, float u = 0.0f, float v = 0.0f) {
    return {p.x, p.y, c.r, c.g, c.b, c.a, u, v};
}

// Buffers kept by the drawer between frames, so drawing trails and particles allocates nothing
// once warm.
struct Scratch {
    std::vector<Particle> live;
    std::vector<WV> verts;
};

void drawTrail(const TrailRenderer& trail, SceneDrawer& d, const Camera& cam, float w, float h,
               Scratch& scratch) {
    const std::vector<BandVertex>& band = trail.band();
    std::vector<WV>& verts = scratch.verts;
    verts.clear();
    for (size_t i = 0; i + 3 < band.size(); i += 2) {
        const BandVertex &l0 = band[i], &r0 = band[i + 1], &l1 = band[i + 2], &r1 = band[i + 3];
        verts.insert(verts.end(), {vertex(l0.position, l0.color), vertex(l1.position, l1.color),
                                   vertex(r1.position, r1.color), vertex(l0.position, l0.color),
                                   vertex(r1.position, r1.color), vertex(r0.position, r0.color)});
    }
    d.triangles(verts, cam, w, h, nullptr);
}

void drawParticles(const ParticleSystem& ps, SceneDrawer& d, const Camera& cam, float w, float h,
                   Scratch& scratch) {
    constexpr int kSides = 10;
    std::vector<WV>& verts = scratch.verts;
    verts.clear();
    std::vector<Particle>& live = scratch.live;
    const int n = ps.getParticles(live);
    const float camTurn = std::fmod(std::fabs(cam.entity().transform().rotation()), 360.0f);
    const bool copies = camTurn < 1e-3f || camTurn > 360.0f - 1e-3f;
    SceneDrawer::Texels whole{0, 0, 0, 0};
    if (ps.sprite) {
        const auto& entry = d.textures().get(*ps.sprite);
        whole = {0, 0, entry.width, entry.height};
    }
    if (ps.sprite && copies) d.beginBatch();
    for (int i = 0; i < n; ++i) {
        const Particle& p = live[static_cast<size_t>(i)];
        const core::Vec2 c = ps.worldPosition(p);
        const float r = ps.sizeOf(p) * 0.5f;
        const core::Color col = ps.colorOf(p);
        if (ps.sprite && copies) {
            // Upright squares: copied, which the software renderer does far faster than triangles.
            d.copy(*ps.sprite, whole, c + core::Vec2{-r, r}, c + core::Vec2{r, -r}, col, false, false, cam, w,
                   h);
            continue;
        }
        if (ps.sprite) {
            const WV a = vertex(c + core::Vec2{-r, r}, col, 0, 0),
                     b = vertex(c + core::Vec2{r, r}, col, 1, 0),
                     e = vertex(c + core::Vec2{r, -r}, col, 1, 1),
                     f = vertex(c + core::Vec2{-r, -r}, col, 0, 1);
            verts.insert(verts.end(), {a, b, e, a, e, f});
            continue;
        }
        // A round dot: a fan around the centre.
        for (int k = 0; k < kSides; ++k) {
            const float a0 = 6.2831853f * k / kSides, a1 = 6.2831853f * (k + 1) / kSides;
            verts.push_back(vertex(c, col));
            verts.push_back(vertex(c + core::Vec2{std::cos(a0), std::sin(a0)} * r, col));
            verts.push_back(vertex(c + core::Vec2{std::cos(a1), std::sin(a1)} * r, col));
        }
    }
    if (ps.sprite && copies) d.endBatch();
    if (!verts.empty()) d.triangles(verts, cam, w, h, ps.sprite.get());
}

} // namespace

void addEffectDrawers(SceneDrawer& drawer) {
    auto scratch = std::make_shared<Scratch>();
    drawer.addExtra([scratch](Renderer& r, SceneDrawer& d, const Camera& cam, float w, float h, double) {
        if (auto* t = dynamic_cast<TrailRenderer*>(&r)) {
            drawTrail(*t, d, cam, w, h, *scratch);
            return true;
        }
        if (auto* p = dynamic_cast<ParticleSystem*>(&r)) {
            drawParticles(*p, d, cam, w, h, *scratch);
            return true;
        }
        return false;
    });
}

} // namespace engine
