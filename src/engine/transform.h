#pragma once
// Position, rotation about z (degrees) and scale of an entity, relative to its parent.
// World values compose through the parent chain as a 2D affine map plus z. A negative x scale
// mirrors: under a mirrored parent a child's world rotation is parent rotation - local rotation.

#include "core/vec.h"

namespace engine {

class Entity;

class Transform {
public:
    explicit Transform(Entity& owner) : owner_(owner) {}

    // Local values, relative to the parent.
    core::Vec3 localPosition() const { return position_; }
    float localRotation() const { return rotation_; }
    core::Vec3 localScale() const { return scale_; }
    void setLocalPosition(core::Vec3 p);
    void setLocalRotation(float degrees);
    void setLocalScale(core::Vec3 s);

    // World values.
    core::Vec3 position() const;
    float rotation() const;
    // Signed products of the scales up the chain; negative x means mirrored.
    core::Vec3 lossyScale() const;
    void setPosition(core::Vec3 p);
    void setRotation(float degrees);
    void translate(core::Vec3 d) { setPosition(position() + d); }

    // The world rotation applied to (0, 1) and (1, 0): unit length, no scale.
    core::Vec2 up() const;
    core::Vec2 right() const;
    // True when the world map has a negative determinant (an odd number of mirrors).
    bool mirrored() const;

    // Maps points between this entity's space and the world.
    core::Vec2 transformPoint(core::Vec2 local) const;
    core::Vec2 inverseTransformPoint(core::Vec2 world) const;
    // Maps a direction (rotation and scale, no translation).
    core::Vec2 transformVector(core::Vec2 local) const;

    Entity& entity() const { return owner_; }

private:
    friend class Entity;
    // The world values in one walk up the parent chain (each level reads its parent's once, so
    // deep nesting costs its depth, not twice that per level).
    void worldRotationScale(float& rotation, core::Vec3& scale) const;
    void worldFrame(core::Vec3& position, float& rotation, core::Vec3& scale) const;

    Entity& owner_;
    core::Vec3 position_{};
    float rotation_ = 0.0f;
    core::Vec3 scale_{1.0f, 1.0f, 1.0f};
};

// Rotates a vector by an angle in degrees.
core::Vec2 rotateDegrees(core::Vec2 v, float degrees);

} // namespace engine
