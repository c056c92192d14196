#pragma once
// Shared pieces of the engine tests: a journal that test behaviours write to, the behaviours
// themselves, and a fixture that runs an engine on the test content.

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/registry.h"
#include "scene_test.h"

#include <string>
#include <vector>

namespace test {

// Lines written by test behaviours, in the order the engine called them.
std::vector<std::string>& journal();
// Index of the first line equal to `line`, or -1.
int journalIndex(const std::string& line);

// Writes its hooks to the journal as "LABEL hook", and keeps what it heard of physics.
class Probe : public engine::Behaviour {
public:
    std::string label = "probe";
    float value = 0.0f;

    void start() override;
    void frame(float dt) override;
    void physicsStep(float dt) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onCollisionStay(const engine::Collision& c) override;
    void onCollisionExit(const engine::Collision& c) override;
    void onRemove() override;

    float lastFrameDt = -1.0f;
    float lastPhysicsDt = -1.0f;
    int physicsSteps = 0;
    int triggerEnters = 0;
    int triggerExits = 0;
    std::vector<std::string> triggerOthers; // "+Name" on enter, "-Name" on leave
    int collisionEnters = 0;
    int collisionStays = 0;
    int collisionExits = 0;
    core::Vec2 lastNormal{};
};

// Holds references that content sets: a child of its own template, a scene entity, a component.
class Holder : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> goal;
    engine::Ref<engine::Entity> anchor;
    engine::Ref<engine::RigidBody> body;
    std::vector<engine::Ref<engine::Entity>> marks;
};

void registerTestBehaviours(engine::Registry& registry);

// An engine on tests/engine/content with the test behaviours.
class EngineTest : public SceneTest {
protected:
    EngineTest();

    // Opens a scene of the test content.
    void open(const std::string& name) { engine_->openScene(name); }
    Probe& probe(engine::Entity& e, const std::string& label);
};

} // namespace test
