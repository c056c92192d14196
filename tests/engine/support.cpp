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
    startEngine(config, 0.02);
}

Probe& EngineTest::probe(engine::Entity& e, const std::string& label) {
    auto& p = e.addComponent<Probe>();
    p.label = label;
    return p;
}

} // namespace test
