#pragma once
// What a behaviour is told of a contact. Normals point from the other collider toward this one,
// so a ball resting on a floor hears (0, 1) and the floor hears (0, -1).

#include "core/vec.h"

#include <vector>

namespace engine {

class Collider;
class Entity;
class RigidBody;

struct ContactPoint {
    core::Vec2 point;
    core::Vec2 normal;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* otherCollider = nullptr; // this side's own collider
    Entity* entity = nullptr;          // the other collider's entity
    RigidBody* rigidbody = nullptr;    // the other side's body, if it has one
    std::vector<ContactPoint> contacts;
    core::Vec2 relativeVelocity; // other's velocity minus ours at the first point
};

} // namespace engine
