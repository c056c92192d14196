#include "climb/lava.h"

#include "climb/ball.h"
#include "climb/explosive.h"
#include "climb/lavagoal.h"
#include "climb/layers.h"
#include "climb/playermanager.h"
#include "core/numeric.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace climb {

void Lava::frame(float dt) {
    engine::Transform& tr = entity().transform();
    if (survival && !normal && Saver) f = Saver->metering / 1000.0f + 1.0f;
    if (Ball && volcan && !normal) {
        const float ly = tr.position().y;
        const float t = core::clamp01(f * (dt / Speed));
        const float y = ly + ((Ball->transform().position().y + 0.4f) - ly) * t;
        tr.setPosition({0, y + dt * 0.05f, 0});
    }
    if (Cams && Centre) {
        const core::Vec3 cam = Cams->transform().position();
        const core::Vec3 centre = Centre->transform().position();
        magnit = {cam.x - centre.x, cam.y - centre.y};
        if (magnit.x > decal) {
            direction = 0;
            Replace(0);
        } else if (magnit.x < -decal) {
            direction = 1;
            Replace(1);
        }
    }
    if (water) {
        wt += dt / 3.0f;
        const float s = core::smoothStep(wt);
        tr.setPosition({0, _startPosition + (-3.5f) * s, 0});
        if (wt >= 1.0f) {
            wt = 0.0f;
            normal = false;
            water = false;
        }
    }
}

void Lava::Replace(std::int32_t dir) {
    if (dir == 0) {
        Displace(left.get(), {6.0f * decal, 0});
        auto moved = left;
        left = vertical;
        vertical = right;
        right = moved;
        if (Centre) Centre->transform().translate({2.0f * decal, 0, 0});
    } else if (dir == 1) {
        Displace(right.get(), {-6.0f * decal, 0});
        auto moved = right;
        right = vertical;
        vertical = left;
        left = moved;
        if (Centre) Centre->transform().translate({-2.0f * decal, 0, 0});
    }
}

void Lava::Displace(engine::Entity* range, core::Vec2 dis) {
    if (range) range->transform().translate({dis.x, dis.y, 0});
}

void Lavascript::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (e.layer() != kBallLayer) return;
    if (auto* b = e.getComponent<ball>()) b->Death(0);
}

void Spawnlava::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (e.layer() != kBallLayer || fired_) return;
    fired_ = true;
    if (lavapre) {
        const core::Vec3 p = e.transform().position();
        engine::Entity& clone = engine().instantiate(lavapre, {p.x, p.y - 25.0f, p.z});
        if (auto* lava = clone.getComponent<Lava>()) {
            lava->Ball = ball;
            lava->Cams = cam;
            if (goaling) goaling->lav = lava;
        }
    }
    engine().destroy(entity());
}

void lavafaille::onTriggerEnter(engine::Collider& other) {
    if (other.entity().layer() == 9) special();
}

void lavafaille::special() {
    if (!todestroy) return;
    // A barrel goes off instead of vanishing; with no ball it pushes nothing.
    if (auto* barrel = todestroy->getComponent<Explosive>())
        barrel->Explosion(nullptr);
    else
        engine().destroy(*todestroy);
}

} // namespace climb
