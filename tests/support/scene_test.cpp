#include "scene_test.h"

#include "engine/entity.h"

namespace test {

void SceneTest::startEngine(const engine::EngineConfig& config, double frameTime) {
    frameTime_ = frameTime;
    engine_ = std::make_unique<engine::Engine>(registry_, config);
}

void SceneTest::run(int n, double dt) {
    for (int i = 0; i < n; ++i)
        engine_->frame(dt);
}

engine::Entity& SceneTest::entity(const std::string& name, core::Vec2 at, engine::Entity* parent) {
    engine::Entity& e = scene().createEntity(name, parent);
    e.transform().setPosition({at.x, at.y, 0.0f});
    return e;
}

engine::RigidBody& SceneTest::body(engine::Entity& e, engine::BodyType type) {
    auto& rb = e.addComponent<engine::RigidBody>();
    rb.bodyType = type;
    return rb;
}

engine::BoxCollider& SceneTest::box(engine::Entity& e, core::Vec2 size, bool trigger) {
    auto& c = e.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

engine::CircleCollider& SceneTest::circle(engine::Entity& e, float radius, bool trigger) {
    auto& c = e.addComponent<engine::CircleCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
}

} // namespace test
