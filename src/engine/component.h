#pragma once
// Base of everything attached to an entity: engine components (bodies, colliders, renderers) and
// the game's behaviours.

#include "engine/object.h"

namespace engine {

class Entity;
class Scene;
class Engine;

class Component : public Object {
public:
    ~Component() override = default;

    Entity& entity() const { return *entity_; }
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

private:
    friend class Entity;
    friend class Builder;
    Entity* entity_ = nullptr;
    bool enabled_ = true;
};

} // namespace engine
