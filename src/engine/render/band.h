#pragma once
// The band that line and trail renderers draw: two vertices per point, even ones on the left edge
// (seen walking along the points), odd ones on the right, with width and colour by distance.

#include "core/color.h"
#include "core/vec.h"
#include "engine/render/bounds.h"
#include "engine/render/gradient.h"

#include <functional>
#include <vector>

namespace engine {

// One vertex of a drawn band: world position, colour and texture coordinates.
struct BandVertex {
    core::Vec2 position;
    core::Color color;
    core::Vec2 uv;
};

// What building a band works in: kept by its renderer, so that drawing a band each frame asks the
// heap for nothing once the lists have room for its points.
struct BandScratch {
    std::vector<core::Vec2> points; // the band's points in the world
    std::vector<float> along;       // distance from the first point
    std::vector<BandVertex> band;   // the band built last
};

// The band along `scratch.points`, into `scratch.band`. `u` maps (fraction of the length, distance
// from the start) to the texture's along-coordinate; v is 0 on the left edge and 1 on the right, both
// shifted by `scroll`.
void buildBand(BandScratch& scratch, float startWidth, float endWidth, const Gradient& gradient,
               const std::function<float(float, float)>& u, core::Vec2 scroll = {});

// The box a band covers, at depth z.
Bounds bandBounds(const std::vector<BandVertex>& band, float z);

} // namespace engine
