#pragma once
// Degrees, as the engine speaks them, to Box2D's radians.

#include <numbers>

namespace engine {

inline constexpr float kRad = std::numbers::pi_v<float> / 180.0f;

} // namespace engine
