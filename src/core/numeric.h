#pragma once
// The numeric rules every subsystem shares: rounding, clamped interpolation, smooth step.

#include "core/color.h"
#include "core/vec.h"

namespace core {

// Nearest whole number, a half going to the even neighbour: 150.5 -> 150, 151.5 -> 152.
int roundHalfEven(double value);

constexpr float clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
constexpr float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Interpolation from a to b; t is clamped to [0, 1] first.
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// t^2 (3 - 2t), on t clamped to [0, 1].
constexpr float smoothStep(float t) {
    t = clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace core
