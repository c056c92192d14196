#pragma once
// How much content the loader takes in. Past a limit a file is refused with one line naming it, the
// JSON path and the rule; docs/architecture-content.md lists them.

#include <cstddef>

namespace engine::limits {

// A scene or template file; the largest shipped one is under 20 KiB, a 10,000-coin stage about 1 MiB.
inline constexpr std::size_t kMaxContentFileBytes = 16u << 20;
// Arrays and objects inside one another in one file; shipped content goes 12 deep.
inline constexpr int kMaxJsonDepth = 64;
// Templates placed inside templates, counting the outermost one.
inline constexpr int kMaxTemplateDepth = 16;
// Entities that reading one scene, or building one template, makes (its instances included).
inline constexpr std::size_t kMaxEntitiesPerBuild = 50'000;
// Components, and plain values in their settings (a point is two), that reading one scene or
// building one template makes, its instances included: a few kilobytes of templates placed inside
// one another could otherwise ask for millions of colliders or points.
inline constexpr std::size_t kMaxComponentsPerBuild = 100'000;
inline constexpr std::size_t kMaxValuesPerBuild = 2'000'000;
// Any number a setting takes, in magnitude; shipped content stays under 10,000.
inline constexpr double kMaxNumber = 1e7;
// An entity's position on each axis, and its scale.
inline constexpr double kMaxCoordinate = 1e5;
inline constexpr double kMaxScale = 1e3;
// Where the physics holds a body at most, on each axis: positions beyond it (or not finite) are
// logged and held at the edge, so Box2D never sees them.
inline constexpr float kMaxWorldCoordinate = 1e6f;
// Points of one collider outline; a longer one is logged and left out of the physics (a spline at
// its finest makes about 2,000).
inline constexpr std::size_t kMaxOutlinePoints = 4096;
// Gravity on each axis; stronger gravity is clamped here with a warning.
inline constexpr float kMaxGravity = 1000.0f;
// Segments of a drawn spline.
inline constexpr int kMaxSplineRes = 1000;
// Drawing work: cells of one tiled sprite, points of one drawn line, texture repeats cut in one
// of its segments, and triangle corners in one frame (past it the frame's later pieces are left out).
inline constexpr std::size_t kMaxTiledCells = 4096;
inline constexpr std::size_t kMaxLinePoints = 4096;
inline constexpr int kMaxRepeatsPerSegment = 64;
inline constexpr std::size_t kMaxVerticesPerFrame = 3'000'000;
// How much of a wrong value an error message quotes.
inline constexpr std::size_t kMaxQuotedChars = 60;

} // namespace engine::limits
