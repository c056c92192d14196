#include "gadgets/slider.h"

#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/layers.h"
#include "core/log.h"
#include "core/trig.h"
#include "curves/spline.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/loader.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"

#include <cmath>
#include <numbers>

namespace gadgets {

namespace {

core::Vec2 rotated(core::Vec2 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = core::cos(a), s = core::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

climb::Cameracode* cameraOf(engine::Entity& ballEntity) {
    auto* b = ballEntity.getComponent<climb::ball>();
    if (!b || !b->Camera) return nullptr;
    return b->Camera->getComponent<climb::Cameracode>();
}

} // namespace

void slider::start() {
    spliny = entity().getComponent<curves::spline>();
    line = entity().getComponent<engine::LineRenderer>();
    if (dir < 0) {
        slid = rslid;
        setTexture(slid);
        if (auto* anim = entity().getComponent<engine::Animator>()) anim->setFloat("speedy", -1.0f);
        // The line's texture scrolls by itself; the other way round for a reversed slider.
        if (line) line->textureScroll.x = -line->textureScroll.x;
    }
}

void slider::setTexture(const engine::SpriteHandle& s) {
    if (line) line->setTexture("_MainTex", s);
}

core::Vec2 slider::Tract(core::Vec2 force, const engine::RigidBody& rigid) const {
    const float a = entity().transform().lossyScale().x * 45.0f * static_cast<float>(dir * sol);
    return rotated(force, a) * (18.0f / (rigid.velocity().length() + 1.0f));
}

void slider::updown(engine::RigidBody& obj) {
    obj.setGravityScale(obj.velocity().y > 0.0f ? -1.0f : 1.0f);
}

// Every physics step of a contact, its first included.
void slider::onCollisionEnter(const engine::Collision& c) {
    drag(c);
}

void slider::onCollisionStay(const engine::Collision& c) {
    drag(c);
}

void slider::drag(const engine::Collision& c) {
    engine::RigidBody* body = c.rigidbody;
    if (!body || !c.entity || c.contacts.empty()) return;
    if (body->velocity().length() >= kMaxDragSpeed) return;
    const core::Vec2 n = c.contacts.front().normal;
    body->setVelocity(body->velocity() + Tract(n, *body));
    body->setAngularVelocity(0.0f);
    updown(*body);
    if (c.entity->layer() != climb::kBallLayer) return;
    normalz = n;
    if (decaled)
        if (auto* cam = cameraOf(*c.entity)) {
            const float a = entity().transform().lossyScale().x * 90.0f * static_cast<float>(dir * sol);
            const core::Vec2 off = rotated(n, a) * 8.0f;
            cam->decalcam = {off.x, off.y, 0.0f};
            cam->sizecam = 0.0f;
        }
}

void slider::onCollisionExit(const engine::Collision& c) {
    if (c.rigidbody) c.rigidbody->setGravityScale(1.0f);
    if (!c.entity || c.entity->layer() != climb::kBallLayer) return;
    if (auto* cam = cameraOf(*c.entity)) {
        cam->decalcam = {0.0f, 0.0f, 0.0f};
        cam->sizecam = 0.0f;
    }
    if (exited) {
        exited = false;
        if (auto* body = c.entity->getComponent<engine::RigidBody>()) {
            body->setVelocity(body->velocity() + Tract(normalz, *body));
            body->setAngularVelocity(0.0f);
        }
        if (aud) aud->play();
    }
    normalz = {0.0f, 0.0f};
}

void slider::Jump(engine::Entity& ball, bool acti) {
    if (!acti) {
        setTexture(slid);
        return;
    }
    auto* body = ball.getComponent<engine::RigidBody>();
    if (body) {
        body->setVelocity(body->velocity() - normalz * 8.0f);
        body->setGravityScale(1.0f);
    }
    exited = true;
    setTexture(fleche);
    if (normalz.lengthSquared() < 9.99999944e-11f || !explo) return;
    // The effect points along the ball's new velocity: the turn from up to it, after the
    // template's own rotation.
    const core::Vec2 v = body ? body->velocity() : core::Vec2{0.0f, 1.0f};
    const float turn =
        v.lengthSquared() > 0.0f ? core::atan2(-v.x, v.y) * 180.0f / std::numbers::pi_v<float> : 0.0f;
    float own = 0.0f;
    if (const auto r = explo->root.find("rotation"); r != explo->root.end() && r->is_number())
        own = r->get<float>();
    engine::Entity& fx = engine().instantiate(explo, ball.transform().position(), own + turn);
    engine().destroy(fx, 1.0);
}

} // namespace gadgets
