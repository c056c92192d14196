#include "gadgets/propulseur.h"

#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/layers.h"
#include "core/log.h"
#include "core/numeric.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "gadgets/rail.h"
#include "state/buzz.h"

#include <algorithm>
#include <functional>

namespace gadgets {

void propulseur::start() {
    anim = entity().getComponent<engine::Animator>();
    scaled = entity().transform().lossyScale().x;
    entity().reserveChildren(1); // the ball it catches rides as its child
    startSequence(pause(currentrot));
    showKind();
}

void propulseur::setTurning() {
    rot = true;
    showKind();
}

bool propulseur::ridesRail() const {
    const engine::Entity* up = entity().parent();
    if (!up) return false;
    if (up->getComponent<rail>()) return true;
    const engine::Entity* upper = up->parent();
    return upper && upper->getComponent<rail>();
}

void propulseur::showKind() {
    auto* body = entity().getComponent<engine::SpriteRenderer>();
    if (!body || !body->sprite) return;
    // Only the plain thruster's pictures are swapped: a template that draws its own keeps it.
    bool ours = false;
    for (const char* look : {kStillLook, kSpinLook, kSwingLook, kRailLook})
        ours = ours || body->sprite == engine::Resources::sprite(look);
    if (!ours) return;
    const bool swings =
        rotplus && std::adjacent_find(rots.begin(), rots.end(), std::not_equal_to<>()) != rots.end();
    const char* look = ridesRail() ? kRailLook : rot ? kSpinLook : swings ? kSwingLook : kStillLook;
    if (auto picture = engine::Resources::sprite(look)) body->sprite = picture;
}

engine::Sequence propulseur::pause(std::int32_t goal) {
    co_await engine::wait(interval);
    StartLerping(goal);
}

void propulseur::StartLerping(std::int32_t goal) {
    if (rots.empty()) return;
    const auto n = static_cast<std::int32_t>(rots.size());
    // An index outside the list (a template's currentrot) counts round the list.
    goal = ((goal % n) + n) % n;
    _startPosition = goal == 0 ? rots.back() : rots[static_cast<size_t>(goal - 1)];
    _endPosition = rots[static_cast<size_t>(goal)];
    lerping = true;
}

void propulseur::frame(float dt) {
    engine::Transform& tf = entity().transform();
    if (rot) tf.setRotation(tf.rotation() + speed * 180.0f * dt);
    if (rotplus && trigger && lerping && !rots.empty()) {
        T += dt * speed;
        tf.setRotation(core::lerp(_startPosition * scaled, _endPosition * scaled, T));
        if (T >= 1.0f) {
            lerping = false;
            T = 0.0f;
            currentrot = (currentrot + 1) % static_cast<std::int32_t>(rots.size());
            if (currentrot < 0) currentrot = 0;
            startSequence(pause(currentrot));
        }
    }
}

void propulseur::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    // Only a body can be held: a collider of the ball layer without one of its own is passed over.
    if (e.layer() != climb::kBallLayer || !e.getComponent<engine::RigidBody>()) return;
    catchBall(e);
}

void propulseur::onTriggerExit(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (e.layer() == climb::kBallLayer && e.getComponent<engine::RigidBody>()) load = false;
}

void propulseur::catchBall(engine::Entity& ball) {
    load = true;
    loaded = &ball;
    ball.setParent(&entity());
    frameCamera(ball, {decal.x * entity().transform().lossyScale().x, decal.y, decal.z}, size);
    ball.transform().setPosition(entity().transform().position());
    if (auto* body = ball.getComponent<engine::RigidBody>()) {
        body->setType(engine::BodyType::Kinematic);
        body->setVelocity({0.0f, 0.0f});
    }
    if (line) line->setActive(true);
    if (catchsound) catchsound->play();
    if (anim) {
        anim->setBool("loading", true);
        anim->setBool("shooting", false);
    }
    trigger = true;
    // A thruster on a waiting rail (on its carriage, or straight on the rail) releases it.
    if (engine::Entity* up = entity().parent()) {
        if (auto* r = up->getComponent<rail>())
            r->trigger = true;
        else if (engine::Entity* upper = up->parent())
            if (auto* r2 = upper->getComponent<rail>()) r2->trigger = true;
    }
}

void propulseur::shoot(bool auto_) {
    if (!loaded || !load || !auto_) return;
    engine::Entity& ball = *loaded;
    load = false;
    if (anim) {
        anim->setBool("shooting", true);
        anim->setBool("loading", false);
    }
    if (line) line->setActive(false);
    if (auto* body = ball.getComponent<engine::RigidBody>()) {
        body->setType(engine::BodyType::Dynamic);
        body->setVelocity(entity().transform().up() * power);
    }
    if (part) part->play();
    lc::buzz(engine(), platform::Buzz::Launch);
    if (audios) {
        audios->stop();
        // One of the first three sounds; a thruster with fewer draws among those it has.
        const int count = static_cast<int>(std::min<size_t>(allclip.size(), 3));
        if (count > 0) {
            audios->clip = allclip[static_cast<size_t>(engine().random().range(0, count))];
            audios->play();
        } else {
            core::log::warning("propulseur on '" + entity().name() + "' has no launch sounds");
        }
    }
    frameCamera(ball, {0.0f, 0.0f, 0.0f}, 0.0f);
    ball.setParent(nullptr);
}

namespace {
// The ball behaviour of an entity. Its `alive` flag hides the lifetime check that getComponent
// asks of a component, so the look-up goes through the engine's own base class.
climb::ball* ballOf(engine::Entity& e) {
    for (auto& c : e.components())
        if (auto* b = dynamic_cast<climb::ball*>(c.get());
            b && static_cast<const engine::Object&>(*b).alive())
            return b;
    return nullptr;
}
} // namespace

void propulseur::frameCamera(engine::Entity& ball, core::Vec3 offset, float zoom) {
    auto* b = ballOf(ball);
    if (!b || !b->Camera) return;
    if (auto* cam = b->Camera->getComponent<climb::Cameracode>()) {
        cam->decalcam = offset;
        cam->sizecam = zoom;
    }
}

} // namespace gadgets
