#include "gadgets/rail.h"

#include "core/log.h"
#include "core/numeric.h"
#include "curves/spline.h"
#include "engine/entity.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"

namespace gadgets {

void rail::start() {
    spliny = entity().getComponent<curves::spline>();
    if (!spliny) core::log::error("rail on '" + entity().name() + "' has no spline to follow");
    scaled = entity().transform().lossyScale().x;
    if (locs.empty()) core::log::error("rail on '" + entity().name() + "' has no stops");
    startSequence(pause(currentloc));
    if (dropy)
        if (auto* line = entity().getComponent<engine::LineRenderer>())
            line->gradient.setKeys({{core::Color{1, 1, 1}, 0.0f}, {core::Color{1, 0.15f, 0.15f}, 1.0f}},
                                   {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

engine::Sequence rail::pause(std::int32_t goal) {
    co_await engine::wait(interval);
    StartLerping(goal);
}

std::int32_t rail::wrapped(std::int32_t index) const {
    const auto n = static_cast<std::int32_t>(locs.size());
    return ((index % n) + n) % n;
}

void rail::StartLerping(std::int32_t goal) {
    if (locs.empty()) return;
    // A stop index outside the list (a template's currentloc) counts round the list.
    goal = wrapped(goal);
    _startPosition = goal == 0 ? locs.back() : locs[static_cast<size_t>(goal - 1)];
    _endPosition = locs[static_cast<size_t>(goal)];
    lerping = true;
}

void rail::physicsStep(float dt) {
    if (!displacing || !trigger || !lerping || !spliny) return;
    T += dt * speed;
    const float p = core::lerp(_startPosition, _endPosition, T);
    if (train) {
        const core::Vec3 b = spliny->Place(p);
        train->transform().setPosition(entity().transform().position() + core::Vec3{b.x * scaled, b.y, b.z});
    }
    if (T >= 1.0f) {
        lerping = false;
        T = 0.0f;
        if (dropy) {
            drop();
            return;
        }
        currentloc = wrapped(currentloc + 1);
        startSequence(pause(currentloc));
    }
}

void rail::drop() {
    if (!spliny || !train) return;
    const core::Vec3 d = spliny->Deriviative(1.0f);
    const float sx = entity().transform().lossyScale().x;
    auto* body = train->getComponent<engine::RigidBody>();
    if (body) {
        body->setSimulated(true);
        body->setType(engine::BodyType::Dynamic);
    } else {
        body = &train->addComponent<engine::RigidBody>();
        body->setType(engine::BodyType::Dynamic);
        body->setSimulated(true);
    }
    body->addForce({d.x * sx * higherdrop, d.y * higherdrop});
}

} // namespace gadgets
