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

// The band along world points. `u` maps (fraction of the length, distance from the start) to the
// texture's along-coordinate; v is 0 on the left edge and 1 on the right, both shifted by `scroll`.
std::vector<BandVertex> buildBand(const std::vector<core::Vec2>& points, float startWidth, float endWidth,
                                  const Gradient& gradient, const std::function<float(float, float)>& u,
                                  core::Vec2 scroll = {});

// The box a band covers, at depth z.
Bounds bandBounds(const std::vector<BandVertex>& band, float z);

} // namespace engine
