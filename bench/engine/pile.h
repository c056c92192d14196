#pragma once
// The benchmark scene: 300 circles and boxes dropped into a static container, described once so the
// engine and raw Box2D build the very same bodies.

#include "core/vec.h"

#include <vector>

namespace bench {

struct PileBody {
    core::Vec2 position;
    bool circle;
};

struct PileWall {
    core::Vec2 position;
    core::Vec2 size;
};

constexpr int kPileBodies = 300;
constexpr float kCircleRadius = 0.4f;
constexpr float kBoxSize = 0.7f;
constexpr float kMass = 1.0f;
constexpr float kFriction = 0.4f;
constexpr float kAngularDamping = 0.05f;
constexpr float kGravity = -9.81f;
// Steps run before measuring: the pile has landed, settled into its contacts and (when Box2D may
// put bodies to sleep) come to rest.
constexpr int kWarmUpSteps = 1000;

std::vector<PileBody> pileBodies();
std::vector<PileWall> pileWalls();

} // namespace bench
