#include "gadgets/baril.h"

#include "core/numeric.h"
#include "core/trig.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"

#include <cmath>

namespace gadgets {

void baril::Explosion(engine::Entity* ball) {
    if (exp) exp->play();
    if (boom) boom->play();
    engine::Entity& self = entity();
    if (auto* shape = self.getComponent<engine::BoxCollider>()) shape->setEnabled(false);
    if (auto* body = self.getComponent<engine::RigidBody>()) body->setType(engine::BodyType::Static);
    if (auto* sprite = self.getComponent<engine::SpriteRenderer>()) sprite->shown = false;
    if (auto* sound = self.getComponent<engine::AudioSource>()) sound->setEnabled(true);

    engine::RigidBody* body = ball ? ball->getComponent<engine::RigidBody>() : nullptr;
    if (body && body->type() == engine::BodyType::Dynamic) {
        const core::Vec3 b = ball->transform().position(), here = self.transform().position();
        magnit = {b.x - here.x, b.y - here.y};
        const float d = core::hypot(magnit.x, magnit.y);
        if (d < kReach) {
            // At the very centre there is no direction: the offset stays zero, the speed is halved.
            magnit = d > 0.0f ? core::Vec2{magnit.x / d, magnit.y / d} : core::Vec2{};
            const float t = core::clamp01(d * 0.5f);
            const float push = 25.0f + (5.0f - 25.0f) * t;
            const core::Vec2 v = body->velocity();
            body->setVelocity({0.5f * v.x + magnit.x * push, 0.5f * v.y + magnit.y * push});
        }
    }
    engine().destroy(self, 2.0);
}

} // namespace gadgets
