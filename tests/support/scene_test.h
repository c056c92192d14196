#pragma once
// The fixture the scene tests share: a headless engine on a content folder with the behaviours a
// test folder registers, and helpers that build scenes in code (entities, bodies, colliders) and
// run frames.

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/registry.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace test {

class SceneTest : public ::testing::Test {
protected:
    // Starts the engine with the behaviours registered in registry_ so far; `run(n)` then plays
    // frames of `frameTime` seconds.
    void startEngine(const engine::EngineConfig& config, double frameTime);

    engine::Engine& eng() { return *engine_; }
    engine::Scene& scene() { return engine_->scene(); }
    engine::PhysicsWorld& physics() { return engine_->scene().physics(); }

    // Runs n frames of dt seconds, or of the fixture's frame time.
    void run(int n, double dt);
    void run(int n) { run(n, frameTime_); }
    // Runs frames of the fixture's frame time until `s` seconds of game time have passed.
    void seconds(double s) { run(static_cast<int>(s / frameTime_ + 0.5)); }
    // A frame of no time: everything built so far starts.
    void begin() { run(1, 0.0); }

    engine::Entity& entity(const std::string& name, core::Vec2 at, engine::Entity* parent = nullptr);
    engine::RigidBody& body(engine::Entity& e, engine::BodyType type = engine::BodyType::Dynamic);
    engine::BoxCollider& box(engine::Entity& e, core::Vec2 size, bool trigger = false);
    engine::CircleCollider& circle(engine::Entity& e, float radius, bool trigger = false);

    engine::Registry registry_;
    std::unique_ptr<engine::Engine> engine_;
    double frameTime_ = 1.0 / 60.0;
};

} // namespace test
