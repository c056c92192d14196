#pragma once
// A band drawn along a list of points: a width from start to end, a colour gradient along its
// length, and optional textures by material name ("_MainTex") that can scroll along the band.

#include "core/vec.h"
#include "engine/render/band.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

enum class TextureMode { Stretch, Tile };

// A triangle-strip mesh: vertex i, i+1, i+2 form a triangle for every i.
struct Mesh {
    std::vector<core::Vec3> vertices;
    std::vector<core::Color> colors;
};

class LineRenderer : public Renderer {
public:
    std::vector<core::Vec3> points; // world points, or entity-space points when !useWorldSpace
    bool useWorldSpace = true;
    float startWidth = 0.1f; // world units across the band at the first point
    float endWidth = 0.1f;   // and at the last
    Gradient gradient;       // colour along the band, t = distance fraction
    TextureMode textureMode = TextureMode::Stretch;
    core::Vec2 textureScale{1, 1};  // tile mode: repeats per world unit along and across
    core::Vec2 textureScroll{0, 0}; // texture offset per second of scaled time
    core::Vec2 textureOffset{0, 0};

    int positionCount() const { return static_cast<int>(points.size()); }
    void setPositions(std::vector<core::Vec3> p) { points = std::move(p); }
    void setColors(core::Color start, core::Color end);

    // Material textures by name; "_MainTex" is the one drawn.
    void setTexture(const std::string& name, SpriteHandle sprite) { textures_[name] = std::move(sprite); }
    SpriteHandle texture(const std::string& name) const;

    // The band in world space: two vertices per point, even ones on the left edge (seen walking
    // along the points), odd ones on the right; empty with fewer than two points. The list is the
    // renderer's own and holds until its next band() or bounds().
    const std::vector<BandVertex>& band(float time = 0.0f) const;
    // The band as a triangle strip relative to the entity's position (its rotation and scale
    // applied, as drawn), in the same vertex order as band().
    void bakeMesh(Mesh& out) const;
    Bounds bounds() const override;

private:
    std::map<std::string, SpriteHandle> textures_;
    mutable BandScratch scratch_; // drawn every frame: the lists keep their room
};

} // namespace engine
