#include "climb/stage.h"

#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/layers.h"
#include "climb/manager.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace climb {

void stage::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (e.tag() != "Player" || !first) return;
    first = false;
    if (manager) manager->nextstage(goal.get());
    auto* b = e.getComponent<ball>();
    if (!b || !b->Camera) return;
    if (auto* rig = b->Camera->getComponent<Cameracode>()) {
        rig->decalcam = {0, 0, 0};
        rig->sizecam = 0.0f;
    }
}

void Goal::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (e.layer() != kBallLayer) return;
    e.setParent(&entity(), true);
    e.transform().setPosition(entity().transform().position());
    if (auto* body = e.getComponent<engine::RigidBody>()) {
        body->setType(engine::BodyType::Kinematic);
        body->setVelocity({0, 0});
    }
}

} // namespace climb
