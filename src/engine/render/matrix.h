#pragma once
// A 4x4 matrix of floats (row-major, column vectors) for the camera's view, projection and culling.

#include "core/vec.h"

#include <array>

namespace engine {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[row * 4 + col]; }
    float at(int row, int col) const { return m[row * 4 + col]; }
    bool operator==(const Mat4&) const = default;

    static Mat4 identity() { return {}; }
    static Mat4 translation(core::Vec3 t);
    static Mat4 scale(core::Vec3 s);
    static Mat4 rotationZ(float degrees);
    // The usual orthographic projection: the box maps to [-1, 1] on every axis, looking down -z.
    static Mat4 ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    Mat4 operator*(const Mat4& o) const;
    // Maps a point (w = 1).
    core::Vec3 transformPoint(core::Vec3 p) const;
};

} // namespace engine
