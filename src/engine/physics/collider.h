#pragma once
// Colliders: circle, box and polygon outlines, solid or trigger, with an offset and a physics
// material. Shapes are built from the world geometry, so scale and mirroring apply; concave
// outlines are split into convex pieces.

#include "core/vec.h"
#include "engine/component.h"
#include "engine/physics/convex.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class RigidBody;

struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

class Collider : public Component {
public:
    Collider();

    // Settings.
    bool isTrigger = false;
    core::Vec2 offset{};
    PhysicsMaterial material{};
    float density = 1.0f;

    // The body this collider belongs to: the nearest rigid body on the entity or above it.
    RigidBody* attachedRigidbody() const;
    // Rebuilds the shapes from the current settings and geometry at the next step.
    void rebuild();
    void setTrigger(bool on);
    void setMaterial(PhysicsMaterial m);
    // Whether a world point lies inside any of the built shapes.
    bool overlapPoint(core::Vec2 world) const;

    // Stable creation order, which orders events deterministically.
    std::uint64_t serial() const { return serial_; }

    // The outlines in the collider's own space (before offset), or a circle.
    struct Shape {
        bool circle = false;
        core::Vec2 center{};
        float radius = 0.0f;
        Outline outline;
    };
    virtual std::vector<Shape> shapes() const = 0;

    // Engine side.
    void activated() override;
    void deactivated() override;
    void transformChanged() override;
    void removing() override;
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // The rigid body the shapes were built on (none for a collider with a static body of its own).
    RigidBody* builtOn() const { return builtOn_; }

private:
    friend class PhysicsWorld;
    std::uint64_t serial_;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr; // a static body of its own when no rigid body is above it
    RigidBody* builtOn_ = nullptr;
    core::Vec3 builtScale_{};
    int builtLayer_ = 0;
    bool needsBuild_ = true;
    bool poseDirty_ = true;
    bool checkScale_ = false;
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    std::vector<Shape> shapes() const override;
};

class BoxCollider : public Collider {
public:
    core::Vec2 size{1.0f, 1.0f};
    std::vector<Shape> shapes() const override;
};

class PolygonCollider : public Collider {
public:
    std::vector<Outline> paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

    size_t pathCount() const { return paths.size(); }
    void setPath(size_t index, Outline points);
    std::vector<Shape> shapes() const override;
};

} // namespace engine
