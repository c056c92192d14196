#pragma once
// A behaviour: game code attached to an entity, called by the engine through optional hooks.
// start() runs before the first frame or physics step after the behaviour was created, never
// inside the call that created it, so a caller can still set fields on a fresh clone.

#include "core/vec.h"
#include "engine/component.h"
#include "engine/sequence.h"

#include <string>
#include <type_traits>

namespace engine {

class Collider;
struct Collision;
class Time;
struct InputState;
class Random;

class Behaviour : public Component {
public:
    Behaviour() { setHooks(kHookAll); }
    ~Behaviour() override = default;

    // Hooks; each is called only while the behaviour is enabled and its entity is active.
    virtual void start() {}
    virtual void frame(float /*dt*/) {}
    virtual void physicsStep(float /*dt*/) {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*c*/) {}
    virtual void onCollisionStay(const Collision& /*c*/) {}
    virtual void onCollisionExit(const Collision& /*c*/) {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Called once when the behaviour or its entity is removed, if it was ever active.
    virtual void onRemove() {}
    // The world's origin moved: every root, body, trail and particle is already `shift` lower.
    // A behaviour that keeps a world position of its own moves it here too.
    virtual void originShifted(core::Vec3 /*shift*/) {}

    // The registered type name ("flip", "Manager"), set when made through the registry.
    const std::string& typeName() const { return typeName_; }

    // Starts a timed sequence owned by this behaviour; its first part runs at once.
    void startSequence(Sequence seq);

    bool started() const { return started_; }

    void activated() override;
    void deactivated() override;
    void removing() override;

private:
    friend class Scene;
    friend class Registry;
    std::string typeName_;
    bool started_ = false;
    bool queuedForStart_ = false;
    bool everActive_ = false; // a template's trial build is never active and hears nothing
};

// The hooks a behaviour class overrides, found at compile time: a hook it does not override has
// the type of Behaviour's own.
template <class T> constexpr unsigned hookMaskOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::frame), void (Behaviour::*)(float)>) m |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::physicsStep), void (Behaviour::*)(float)>)
        m |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (Behaviour::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::onTriggerExit), void (Behaviour::*)(Collider&)>)
        m |= kHookTrigger;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), void (Behaviour::*)(const Collision&)> ||
                  !std::is_same_v<decltype(&T::onCollisionExit), void (Behaviour::*)(const Collision&)>)
        m |= kHookCollision;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionStay), void (Behaviour::*)(const Collision&)>)
        m |= kHookCollisionStay;
    return m;
}

} // namespace engine
