#include "gadgets/aimant.h"

#include "core/log.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"

namespace gadgets {

namespace {

const core::Color kPulling{1.0f, 0.6f, 0.6f, 1.0f};
const core::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The unit vector from `from` toward `to`; zero when they meet, so a ball at the centre feels nothing.
core::Vec2 toward(core::Vec3 from, core::Vec3 to) {
    const core::Vec2 d{to.x - from.x, to.y - from.y};
    const float len = d.length();
    return len > 1e-5f ? core::Vec2{d.x / len, d.y / len} : core::Vec2{0.0f, 0.0f};
}

} // namespace

void aimant::start() {
    if (!breakable) return;
    if (auto* own = entity().getComponent<engine::SpriteRenderer>()) own->sprite = destructskin;
}

void aimant::Attract(engine::Entity& ball, bool attract) {
    auto* circle = entity().getComponent<engine::CircleCollider>();
    if (attract) {
        // A breakable magnet opens while it pulls, so the ball can reach its centre and burst it.
        if (circle) circle->setTrigger(breakable);
        attracting_ = true;
        if (alive) {
            if (ai) ai->color = kPulling;
            lit_.drive(glow, true);
            if (auto* body = ball.getComponent<engine::RigidBody>()) {
                const core::Vec2 d = toward(ball.transform().position(), entity().transform().position());
                body->setVelocity(body->velocity() + d);
            }
            if (wave && !wave->isPlaying()) {
                wave->play();
                if (hum) hum->play();
            }
            return;
        }
    } else {
        if (circle) circle->setTrigger(false);
        attracting_ = false;
    }
    if (ai) ai->color = kWhite;
}

void aimant::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (!e.getComponent<climb::ball>() || !breakable || !alive || !attracting_) return;
    alive = false;
    if (destruct) destruct->play();
    if (burstsound) burstsound->play();
    if (auto* circle = entity().getComponent<engine::CircleCollider>()) circle->setEnabled(false);
    if (auto* own = entity().getComponent<engine::SpriteRenderer>()) own->setEnabled(false);
    if (c) entity().scene().destroy(*c);
    if (auto* body = e.getComponent<engine::RigidBody>()) {
        const core::Vec2 v = body->velocity();
        const float len = v.length();
        if (len > 1e-5f) body->setVelocity({v.x + v.x / len, v.y + v.y / len});
    }
}

} // namespace gadgets
