#include "support.h"

#include "engine/entity.h"

#include <algorithm>

namespace test {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

int journalIndex(const std::string& line) {
    auto& j = journal();
    auto it = std::find(j.begin(), j.end(), line);
    return it == j.end() ? -1 : static_cast<int>(it - j.begin());
}

namespace {
void note(const std::string& label, const std::string& what) {
    journal().push_back(label + " " + what);
}
} // namespace

void Probe::start() {
    note(label, "start value=" + std::to_string(static_cast<int>(value)));
}
void Probe::frame(float dt) {
    lastFrameDt = dt;
    note(label, "frame");
}
void Probe::physicsStep(float dt) {
    lastPhysicsDt = dt;
    ++physicsSteps;
    note(label, "physics");
}
void Probe::onTriggerEnter(engine::Collider& other) {
    ++triggerEnters;
    triggerOthers.push_back("+" + other.entity().name());
    note(label, "enter " + other.entity().name());
}
void Probe::onTriggerExit(engine::Collider& other) {
    ++triggerExits;
    triggerOthers.push_back("-" + other.entity().name());
    note(label, "leave " + other.entity().name());
}
void Probe::onCollisionEnter(const engine::Collision& c) {
    ++collisionEnters;
    if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
    note(label, "contact " + c.entity->name());
}
void Probe::onCollisionStay(const engine::Collision& c) {
    ++collisionStays;
    if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
}
void Probe::onCollisionExit(const engine::Collision& c) {
    ++collisionExits;
    note(label, "apart " + c.entity->name());
}
void Probe::onRemove() {
    note(label, "removed");
}

void registerTestBehaviours(engine::Registry& r) {
    r.add<Probe>("Probe").field("label", &Probe::label).field("value", &Probe::value);
    r.add<Holder>("Holder")
        .field("goal", &Holder::goal)
        .field("anchor", &Holder::anchor)
        .field("body", &Holder::body)
        .field("marks", &Holder::marks);
}

EngineTest::EngineTest() {
    journal().clear();
    registerTestBehaviours(registry_);
    engine::EngineConfig config;
    config.contentDir = LC_TEST_CONTENT_DIR;
    engine_ = std::make_unique<engine::Engine>(registry_, config);
}

void EngineTest::run(int n, double dt) {
    for (int i = 0; i < n; ++i)
        engine_->frame(dt);
}

engine::Entity& EngineTest::entity(const std::string& name, core::Vec2 at, engine::Entity* parent) {
    engine::Entity& e = scene().createEntity(name, parent);
    e.transform().setPosition({at.x, at.y, 0.0f});
    return e;
}

engine::RigidBody& EngineTest::body(engine::Entity& e, engine::BodyType type) {
    auto& rb = e.addComponent<engine::RigidBody>();
    rb.bodyType = type;
    return rb;
}

engine::BoxCollider& EngineTest::box(engine::Entity& e, core::Vec2 size, bool trigger) {
    auto& c = e.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

engine::CircleCollider& EngineTest::circle(engine::Entity& e, float radius, bool trigger) {
    auto& c = e.addComponent<engine::CircleCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
}

Probe& EngineTest::probe(engine::Entity& e, const std::string& label) {
    auto& p = e.addComponent<Probe>();
    p.label = label;
    return p;
}

} // namespace test
