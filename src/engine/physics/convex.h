#pragma once
// Splits a simple polygon outline (either winding, concave allowed) into convex pieces of at most
// eight counter-clockwise vertices, the most a physics polygon takes.

#include "core/vec.h"

#include <vector>

namespace engine {

using Outline = std::vector<core::Vec2>;

// Signed area: positive for counter-clockwise outlines.
float signedArea(const Outline& outline);
// Convex pieces covering the outline; empty when the outline has fewer than three usable points.
std::vector<Outline> convexPieces(const Outline& outline, size_t maxVertices = 8);

} // namespace engine
