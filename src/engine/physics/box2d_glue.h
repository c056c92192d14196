#pragma once
// Between the engine's physics components and Box2D: conversions, and the guards that keep numbers
// Box2D cannot take out of it. Used by the physics world's own files only.

#include "core/log.h"
#include "core/vec.h"
#include "engine/entity.h"
#include "engine/limits.h"
#include "engine/physics/angles.h"
#include "engine/physics/collider.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <string>

namespace engine::glue {

inline b2Vec2 b2(core::Vec2 v) {
    return {v.x, v.y};
}
inline core::Vec2 vec(b2Vec2 v) {
    return {v.x, v.y};
}
inline Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Box2D asserts on numbers that are not finite and loses all precision far out. A pose beyond
// limits::kMaxWorldCoordinate is logged and held at the edge instead (one that is not a number at
// all, at 0).
inline b2Vec2 safePosition(core::Vec3 p, const Entity& e) {
    const auto hold = [](float v) {
        return std::isnan(v) ? 0.0f
                             : std::clamp(v, -limits::kMaxWorldCoordinate, limits::kMaxWorldCoordinate);
    };
    const b2Vec2 out{hold(p.x), hold(p.y)};
    if (out.x != p.x || out.y != p.y)
        core::log::error("'" + e.name() + "' is at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                         "), beyond what the physics holds; its body stays at (" + std::to_string(out.x) +
                         ", " + std::to_string(out.y) + ")");
    return out;
}
inline float safeAngle(float degrees) {
    return std::isfinite(degrees) ? degrees * kRad : 0.0f;
}
inline bool finitePoint(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= limits::kMaxWorldCoordinate &&
           std::fabs(v.y) <= limits::kMaxWorldCoordinate;
}

} // namespace engine::glue
