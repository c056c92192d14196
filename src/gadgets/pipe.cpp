#include "gadgets/pipe.h"

#include "climb/ball.h"
#include "core/log.h"
#include "curves/spline.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace gadgets {

namespace {

// The longest chain of pipes followed: a loop of pipes (a content mistake) lets the ball out
// instead of carrying it for ever.
constexpr int kMaxChain = 64;

void setBallCollider(engine::Entity& ball, bool on) {
    if (auto* c = ball.getComponent<engine::CircleCollider>()) c->setEnabled(on);
}

} // namespace

void pipe::start() {
    spliny = entity().getComponent<curves::spline>();
    scaled = entity().transform().lossyScale().x;
    if (!spliny) {
        core::log::warning("pipe on '" + entity().name() + "' has no spline: it carries nothing");
        return;
    }
    const core::Vec3 b0 = spliny->Place(0.0f);
    if (auto* mouth = entity().getComponent<engine::CircleCollider>()) {
        mouth->offset = {b0.x, b0.y};
        mouth->rebuild();
    }
    if (aspi)
        aspi->transform().setPosition(aspi->transform().position() + core::Vec3{b0.x * scaled, b0.y, b0.z});
    if (expi) {
        const core::Vec3 b1 = spliny->Place(0.99f);
        expi->transform().setPosition(expi->transform().position() + core::Vec3{b1.x * scaled, b1.y, b1.z});
    }
}

void pipe::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (!e.getComponent<climb::ball>() || !spliny) return;
    if (lerping && train.get() == &e) return;
    swallow(e);
}

void pipe::swallow(engine::Entity& ball) {
    lerping = true;
    train = &ball;
    T = 0.0f;
    auto* body = ball.getComponent<engine::RigidBody>();
    speed = 1.0f + 0.25f * (body ? body->velocity().length() : 0.0f);
    // Out of the physics the body keeps its velocity, which the release reads back.
    if (body) body->setSimulated(false);
    setBallCollider(ball, false);
    if (entersound) entersound->play();
}

void pipe::takeOver(engine::Entity& ball, float withSpeed) {
    lerping = true;
    train = &ball;
    T = 0.0f;
    speed = withSpeed;
}

void pipe::frame(float dt) {
    if (!lerping) return;
    if (!train || !spliny) {
        lerping = false;
        T = 0.0f;
        return;
    }
    T += dt * speed / 3.0f;
    const core::Vec3 b = spliny->Place(T);
    train->transform().setPosition(entity().transform().position() + core::Vec3{b.x * scaled, b.y, b.z});
    if (T >= 1.0f) {
        lerping = false;
        T = 0.0f;
        nextpipe();
    }
}

namespace {

// The pipe that a nexttube names, when it can ride (it has its curve).
pipe* rider(const engine::Ref<engine::Entity>& tube) {
    pipe* p = tube ? tube->getComponent<pipe>() : nullptr;
    return p && p->spliny ? p : nullptr;
}

// Whether a chain starting at p ends: a loop of pipes would carry the ball for ever.
bool chainEnds(pipe* p) {
    for (int depth = 0; p; ++depth) {
        if (depth >= kMaxChain) return false;
        p = rider(p->nexttube);
    }
    return true;
}

} // namespace

void pipe::nextpipe() {
    if (!train) return;
    engine::Entity& ball = *train;
    train.reset();
    if (nexttube) {
        pipe* next = rider(nexttube);
        if (next && chainEnds(next)) {
            next->takeOver(ball, speed);
            return;
        }
        core::log::warning(
            "pipe on '" + entity().name() +
            "': its nexttube is no pipe with a curve, or the pipes loop; the ball leaves here");
    }
    release(ball, true);
}

void pipe::release(engine::Entity& ball, bool throwOut) {
    if (auto* body = ball.getComponent<engine::RigidBody>()) {
        body->setSimulated(true);
        if (throwOut && spliny) {
            const core::Vec3 tangent = spliny->Deriviative(1.0f);
            const core::Vec2 d = core::Vec2{tangent.x, tangent.y}.normalized();
            const float v = body->velocity().length();
            body->setVelocity({scaled * 2.0f * d.x * v, 2.0f * d.y * v});
        }
    }
    setBallCollider(ball, true);
    if (throwOut && exitsound) exitsound->play();
}

void pipe::onRemove() {
    // A pipe removed during a ride (its stage left behind) lets the ball go where it is.
    if (lerping && train) {
        lerping = false;
        engine::Entity& ball = *train;
        train.reset();
        release(ball, false);
    }
}

} // namespace gadgets
