#pragma once
// What a behaviour is told of a contact. Normals point from the other collider toward this one,
// so a ball resting on a floor hears (0, 1) and the floor hears (0, -1).

#include "core/vec.h"

#include <array>
#include <cstddef>

namespace engine {

class Collider;
class Entity;
class RigidBody;

struct ContactPoint {
    core::Vec2 point;
    core::Vec2 normal;
};

// The points of one contact, held in place: two boxes or polygons touch at two points at most.
class ContactPoints {
public:
    static constexpr std::size_t kMost = 2;
    // A point past the most a contact has is left out.
    void push_back(const ContactPoint& p) {
        if (n_ < kMost) points_[n_++] = p;
    }
    void clear() { n_ = 0; }
    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const ContactPoint& operator[](std::size_t i) const { return points_[i]; }
    ContactPoint& operator[](std::size_t i) { return points_[i]; }
    const ContactPoint& front() const { return points_[0]; }
    const ContactPoint* begin() const { return points_.data(); }
    const ContactPoint* end() const { return points_.data() + n_; }
    ContactPoint* begin() { return points_.data(); }
    ContactPoint* end() { return points_.data() + n_; }

private:
    std::array<ContactPoint, kMost> points_{};
    std::size_t n_ = 0;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* otherCollider = nullptr; // this side's own collider
    Entity* entity = nullptr;          // the other collider's entity
    RigidBody* rigidbody = nullptr;    // the other side's body, if it has one
    ContactPoints contacts;
    core::Vec2 relativeVelocity; // other's velocity minus ours at the first point
};

} // namespace engine
