#pragma once
// A headless engine with the gadget and curve behaviours, a save folder of its own, and helpers to
// build small scenes in code.

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/registry.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace test {

class GadgetTest : public ::testing::Test {
protected:
    GadgetTest();
    ~GadgetTest() override;

    engine::Engine& eng() { return *engine_; }
    engine::Scene& scene() { return engine_->scene(); }
    // Runs n frames of one physics step each.
    void steps(int n);
    // Runs frames of one step until `seconds` of game time have passed.
    void seconds(double s) { steps(static_cast<int>(s / 0.02 + 0.5)); }

    engine::Entity& entity(const std::string& name, core::Vec2 at, engine::Entity* parent = nullptr);
    engine::RigidBody& body(engine::Entity& e, engine::BodyType type = engine::BodyType::Dynamic);
    engine::CircleCollider& circle(engine::Entity& e, float radius, bool trigger = false);
    engine::BoxCollider& box(engine::Entity& e, core::Vec2 size, bool trigger = false);
    // A ball as the gadgets know it: layer 6, a dynamic body, a 0.25 circle and a `ball` behaviour
    // (switched off: only its mark and its camera link are read), linked to a camera rig of its own.
    engine::Entity& ballAt(core::Vec2 at);

    std::filesystem::path dir_;
    engine::Registry registry_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace test
