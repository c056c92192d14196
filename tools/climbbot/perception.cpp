#include "climbbot/perception.h"

#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/lava.h"
#include "climb/layers.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/scene_drawer.h"
#include "gadgets/aimant.h"
#include "gadgets/ballheat.h"
#include "gadgets/baril.h"
#include "gadgets/box.h"
#include "gadgets/flip.h"
#include "gadgets/gear.h"
#include "gadgets/propulseur.h"

#include <algorithm>
#include <cmath>

namespace climbbot {

namespace {
constexpr float kViewMargin = 1.0f; // pieces just off screen still count: they are half drawn
constexpr size_t kMemoryLooks = 60; // what was on screen in the last second is remembered
constexpr float kJump = 20.0f;      // the ball never moves this far in one frame by itself
constexpr std::uint64_t kPartsPerCollider = 64;
constexpr float kOpening = 1.0f; // units of view size a camera zone has yet to add

// A collider's shapes in world space.
std::vector<Shape> worldShapes(const engine::Collider& c) {
    const engine::Transform& t = c.entity().transform();
    const core::Vec3 s = t.lossyScale();
    const float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    std::vector<Shape> out;
    for (const engine::Collider::Shape& shape : c.shapes()) {
        Shape w;
        if (shape.circle) {
            w.circle = true;
            w.center = t.transformPoint(shape.center + c.offset);
            w.radius = shape.radius * radiusScale;
        } else {
            for (core::Vec2 p : shape.outline)
                w.outline.push_back(t.transformPoint(p + c.offset));
        }
        out.push_back(std::move(w));
    }
    return out;
}

struct Box {
    core::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
};
Box boundsOf(const Shape& s) {
    Box b;
    if (s.circle)
        return {s.center - core::Vec2{s.radius, s.radius}, s.center + core::Vec2{s.radius, s.radius}};
    for (core::Vec2 p : s.outline) {
        b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)};
        b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
    }
    return b;
}

bool onScreen(const Sight& s, const Shape& shape) {
    const Box b = boundsOf(shape);
    const core::Vec2 lo = s.viewCenter - s.viewHalf, hi = s.viewCenter + s.viewHalf;
    return b.hi.x >= lo.x - kViewMargin && b.lo.x <= hi.x + kViewMargin && b.hi.y >= lo.y - kViewMargin &&
           b.lo.y <= hi.y + kViewMargin;
}

float degreesOf(core::Vec2 up) {
    return std::atan2(-up.x, up.y) * 180.0f / 3.14159265358979f;
}

float wrapDegrees(float d) {
    while (d > 180.0f)
        d -= 360.0f;
    while (d <= -180.0f)
        d += 360.0f;
    return d;
}
} // namespace

void Perception::forget() {
    seen_.clear();
    solids_.clear();
    deaths_.clear();
    catchers_.clear();
    tops_.clear();
    lavaTop_.reset();
    lastBall_.reset();
}

void Perception::remember(Sight& s) {
    tops_.push_back(s.viewCenter.y + s.viewHalf.y);
    while (tops_.size() > kMemoryLooks)
        tops_.pop_front();
    for (float t : tops_)
        s.sightTop = std::max(s.sightTop, t);
    const long oldest = looks_ - static_cast<long>(kMemoryLooks);
    auto recall = [&](auto& kept, auto& into, auto&& use) {
        for (auto it = kept.begin(); it != kept.end();) {
            if (it->second.stamp <= oldest) {
                it = kept.erase(it);
                continue;
            }
            if (it->second.stamp != looks_) use(into, it->second.what);
            ++it;
        }
    };
    recall(solids_, s.solids, [](auto& into, const Solid& w) { into.push_back(w); });
    recall(deaths_, s.deaths, [](auto& into, const Shape& w) { into.push_back(w); });
    recall(catchers_, s.catchers, [](auto& into, Catcher c) {
        if (std::hypot(c.velocity.x, c.velocity.y) > 0.05f) return; // it is elsewhere by now
        c.holding = c.inRadius = false;
        into.push_back(c);
    });
}

Sight Perception::look(engine::Engine& engine, float dt) {
    ++looks_;
    Sight s;
    engine::Scene& scene = engine.scene();
    climb::ball* b = scene.findComponent<climb::ball>();
    if (!b) {
        s.alive = false;
        return s;
    }
    engine::Entity& ballEntity = b->entity();
    s.alive = b->alive && ballEntity.activeInHierarchy();
    const core::Vec3 bp = ballEntity.transform().position();
    s.ball = {bp.x, bp.y};
    // The world shifted under the ball (or a new run began): what was remembered stood elsewhere.
    if (lastBall_ && std::hypot(s.ball.x - lastBall_->x, s.ball.y - lastBall_->y) > kJump) forget();
    lastBall_ = s.ball;
    if (auto* rb = ballEntity.getComponent<engine::RigidBody>()) s.velocity = rb->velocity();
    if (auto* cc = ballEntity.getComponent<engine::CircleCollider>())
        s.ballRadius = cc->radius * std::fabs(ballEntity.transform().lossyScale().x);

    s.viewCenter = s.ball;
    s.viewHalf = {6.0f, 11.0f};
    if (engine::Camera* cam = engine::mainCamera(engine)) {
        const core::Vec3 cp = cam->entity().transform().position();
        s.viewCenter = {cp.x, cp.y};
        s.viewHalf = {cam->viewHalfHeight() * cam->aspect(), cam->viewHalfHeight()};
    }

    // The view eases towards a camera zone's size over a second or two; while it has more than
    // kOpening still to grow, what it is opening onto is not in sight yet.
    if (const climb::Cameracode* rig = b->Camera ? b->Camera->getComponent<climb::Cameracode>() : nullptr)
        s.widening = rig->sizecam2 - rig->sizeplus2 > kOpening;

    const gadgets::Ballheat* heat = b->ballheat ? b->ballheat->getComponent<gadgets::Ballheat>() : nullptr;
    auto listed = [&](const engine::Entity& e) {
        if (!heat) return false;
        for (const auto& h : heat->Heated)
            if (h.get() == &e) return true;
        return false;
    };

    for (const auto& owned : scene.entities()) {
        engine::Entity& e = *owned;
        if (!e.activeInHierarchy() || &e == &ballEntity || e.isDescendantOf(ballEntity)) continue;
        if (e.layer() == climb::kCameraLayer || e.layer() == climb::kBallLayer) continue;

        if (e.getComponent<climb::Lavascript>()) {
            for (auto* c : e.getComponents<engine::Collider>())
                for (const Shape& w : worldShapes(*c))
                    s.lavaTop = std::max(s.lavaTop, boundsOf(w).hi.y);
            continue;
        }
        if (auto* p = e.getComponent<gadgets::propulseur>()) {
            auto* box = e.getComponent<engine::BoxCollider>();
            if (!box || !p->isActiveAndEnabled()) continue;
            const core::Vec3 sc = e.transform().lossyScale();
            Catcher c;
            c.id = box->serial();
            const core::Vec3 pos = e.transform().position();
            c.position = {pos.x, pos.y};
            c.rotation = degreesOf(e.transform().up());
            c.half = {box->size.x * 0.5f * std::fabs(sc.x), box->size.y * 0.5f * std::fabs(sc.y)};
            c.power = p->power;
            c.holding = (p->line && p->line->activeSelf()) || ballEntity.parent() == &e;
            c.inRadius = listed(e);
            Shape area;
            area.circle = true;
            area.center = c.position;
            area.radius = std::max(c.half.x, c.half.y);
            if (!onScreen(s, area) && !c.inRadius) continue;
            auto it = seen_.find(c.id);
            if (it != seen_.end() && it->second.stamp == looks_ - 1 && dt > 0.0f) {
                c.velocity = (c.position - it->second.position) / dt;
                c.spin = wrapDegrees(c.rotation - it->second.rotation) / dt;
            }
            seen_[c.id] = {c.position, c.rotation, looks_};
            catchers_[c.id] = {c, looks_};
            s.catchers.push_back(c);
            continue;
        }
        // A magnet pulls only through the radius, so only a listed one that can still pull counts.
        if (auto* m = e.getComponent<gadgets::aimant>(); m && m->alive && listed(e)) {
            const core::Vec3 pos = e.transform().position();
            s.magnets.push_back({pos.x, pos.y});
        }
        if (e.getComponent<gadgets::box>() && listed(e)) s.burning = true;
        if (e.getComponent<gadgets::baril>() && listed(e)) {
            const core::Vec3 pos = e.transform().position();
            s.barrels.push_back({pos.x, pos.y});
        }
        int lever = -1;
        const bool isFlip = e.getComponent<gadgets::flip>() != nullptr;
        if (isFlip || e.getComponent<gadgets::gear>()) {
            Lever l;
            l.kind = isFlip ? LeverKind::Flipper : LeverKind::Gear;
            const core::Vec3 pos = e.transform().position();
            l.pivot = {pos.x, pos.y};
            l.rotation = e.transform().rotation();
            l.inRadius = listed(e);
            if (auto* c = e.getComponent<engine::Collider>()) {
                const std::uint64_t id = c->serial();
                auto it = seen_.find(id);
                if (it != seen_.end() && it->second.stamp == looks_ - 1 && dt > 0.0f)
                    l.spin = wrapDegrees(l.rotation - it->second.rotation) / dt;
                seen_[id] = {l.pivot, l.rotation, looks_};
            }
            lever = static_cast<int>(s.levers.size());
            s.levers.push_back(l);
        }
        const bool deadly = e.getComponent<climb::Deathtrigger>() != nullptr;
        // A falling death zone (a lava drop) is seen moving: where it will be is where it kills.
        core::Vec2 sinking{};
        if (auto* rb = deadly ? e.getComponent<engine::RigidBody>() : nullptr) sinking = rb->velocity();
        for (auto* c : e.getComponents<engine::Collider>()) {
            if (!c->isActiveAndEnabled()) continue;
            if (c->isTrigger && !deadly) continue;
            std::uint64_t part = c->serial() * kPartsPerCollider;
            for (Shape& w : worldShapes(*c)) {
                ++part;
                if (!onScreen(s, w)) continue;
                if (deadly) {
                    w.velocity = sinking;
                    // A moving one is elsewhere by the time it is out of sight.
                    if (sinking.x == 0.0f && sinking.y == 0.0f) deaths_[part] = {w, looks_};
                    s.deaths.push_back(std::move(w));
                } else {
                    if (lever < 0) solids_[part] = {{w, -1}, looks_};
                    if (lever >= 0) {
                        Lever& l = s.levers[static_cast<size_t>(lever)];
                        for (core::Vec2 q : w.outline)
                            l.reach = std::max(l.reach, std::hypot(q.x - l.pivot.x, q.y - l.pivot.y));
                    }
                    s.solids.push_back({std::move(w), lever});
                }
            }
        }
    }
    remember(s);
    if (lavaTop_ && dt > 0.0f) s.lavaRise = (s.lavaTop - *lavaTop_) / dt;
    lavaTop_ = s.lavaTop;
    // Thrusters gone from sight are forgotten.
    for (auto it = seen_.begin(); it != seen_.end();)
        it = it->second.stamp == looks_ ? std::next(it) : seen_.erase(it);
    return s;
}

} // namespace climbbot
