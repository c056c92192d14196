#pragma once
// Base of everything attached to an entity: engine components (bodies, colliders, renderers) and
// the game's behaviours.

#include "engine/object.h"

namespace engine {

class Entity;
class Scene;
class Engine;

// Which hooks a behaviour implements, so the engine calls and prepares only what is heard.
enum HookBits : unsigned {
    kHookFrame = 1u << 0,
    kHookPhysicsStep = 1u << 1,
    kHookTrigger = 1u << 2,
    kHookCollision = 1u << 3, // enter and exit
    kHookCollisionStay = 1u << 4,
    kHookAll = 0x1fu,
};

class Component : public Object {
public:
    ~Component() override = default;

    Entity& entity() const { return *entity_; }
    // Attached to an entity (only a component being made is not).
    bool onEntity() const { return entity_ != nullptr; }
    Scene& scene() const;
    Engine& engine() const;

    // A disabled component is skipped by the engine as if its entity were hidden.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an entity that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Engine-side notifications, called when the component's effective activity changes
    // (its entity shown or hidden, the component enabled or disabled) and before removal.
    virtual void activated() {}
    virtual void deactivated() {}
    // Called once when the entity's transform, or an ancestor's, changes.
    virtual void transformChanged() {}
    // Called once before the component is destroyed (its entity removed, or removed by itself).
    virtual void removing() {}

    // The hooks this component implements (none for engine components).
    unsigned hooks() const { return hooks_; }
    void setHooks(unsigned mask) { hooks_ = mask; }

private:
    friend class Entity;
    friend class Builder;
    Entity* entity_ = nullptr;
    bool enabled_ = true;
    unsigned hooks_ = 0;
};

} // namespace engine
