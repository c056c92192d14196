// One physics step of a settled pile of 300 bodies: through the engine (with a behaviour on every
// body) and with Box2D alone. The engine should cost at most 1.15 times the raw step, resting
// and awake. And the world position of a deeply nested entity.

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/registry.h"
#include "pile.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A behaviour of the usual kind: it looks at its body each physics step and keeps time each frame.
class Watcher : public engine::Behaviour {
public:
    void start() override { body_ = entity().getComponent<engine::RigidBody>(); }
    void physicsStep(float) override {
        if (body_ && body_->velocity().y < -50.0f) ++falling_;
    }
    void frame(float dt) override { elapsed_ += dt; }

private:
    engine::RigidBody* body_ = nullptr;
    int falling_ = 0;
    float elapsed_ = 0.0f;
};

double awakeBodies(b2World& world) {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        n += b->GetType() == b2_dynamicBody && b->IsAwake();
    return n;
}

void buildEngineScene(engine::Engine& eng, bool sleeping) {
    engine::Scene& scene = eng.scene();
    scene.physics().setGravity({0, bench::kGravity});
    scene.physics().world().SetAllowSleeping(sleeping);
    for (const bench::PileWall& w : bench::pileWalls()) {
        engine::Entity& e = scene.createEntity("Wall");
        e.transform().setPosition({w.position.x, w.position.y, 0});
        auto& box = e.addComponent<engine::BoxCollider>();
        box.size = w.size;
        box.material.friction = bench::kFriction;
    }
    for (const bench::PileBody& b : bench::pileBodies()) {
        engine::Entity& e = scene.createEntity(b.circle ? "Ball" : "Crate");
        e.transform().setPosition({b.position.x, b.position.y, 0});
        auto& rb = e.addComponent<engine::RigidBody>();
        rb.mass = bench::kMass;
        rb.angularDamping = bench::kAngularDamping;
        engine::Collider* c;
        if (b.circle) {
            auto& circle = e.addComponent<engine::CircleCollider>();
            circle.radius = bench::kCircleRadius;
            c = &circle;
        } else {
            auto& box = e.addComponent<engine::BoxCollider>();
            box.size = {bench::kBoxSize, bench::kBoxSize};
            c = &box;
        }
        c->material.friction = bench::kFriction;
        e.addComponent<Watcher>();
    }
}

void BM_EngineStep(benchmark::State& state) {
    engine::Registry registry;
    engine::EngineConfig config;
    config.contentDir = "/nonexistent"; // no content: the default layers
    engine::Engine eng(registry, config);
    buildEngineScene(eng, state.range(0) != 0);
    // A frame of exactly one fixed step.
    const double frame = engine::Time::kFixedStep;
    for (int i = 0; i < bench::kWarmUpSteps; ++i)
        eng.frame(frame);
    state.counters["awakeAtStart"] = awakeBodies(eng.scene().physics().world());
    for (auto _ : state) {
        eng.frame(frame);
        if (eng.lastFrameSteps() != 1) {
            state.SkipWithError("a frame ran other than one physics step");
            break;
        }
    }
    state.counters["bodies"] = static_cast<double>(eng.scene().physics().bodyCount());
    state.counters["awake"] = awakeBodies(eng.scene().physics().world());
    state.counters["behaviours"] = static_cast<double>(eng.scene().behaviourCount());
}

// Box2D's own mass for a shape of density 1, so a density that gives the engine's mass.
float densityFor(bool circle) {
    const float area = circle ? std::numbers::pi_v<float> * bench::kCircleRadius * bench::kCircleRadius
                              : bench::kBoxSize * bench::kBoxSize;
    return bench::kMass / area;
}

void buildRawWorld(b2World& world, bool sleeping) {
    world.SetAllowSleeping(sleeping);
    for (const bench::PileWall& w : bench::pileWalls()) {
        b2BodyDef def;
        def.position = {w.position.x, w.position.y};
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(w.size.x * 0.5f, w.size.y * 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = bench::kFriction;
        body->CreateFixture(&fd);
    }
    for (const bench::PileBody& b : bench::pileBodies()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {b.position.x, b.position.y};
        def.angularDamping = bench::kAngularDamping;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = bench::kCircleRadius;
        b2PolygonShape box;
        box.SetAsBox(bench::kBoxSize * 0.5f, bench::kBoxSize * 0.5f);
        b2FixtureDef fd;
        fd.shape = b.circle ? static_cast<b2Shape*>(&circle) : &box;
        fd.friction = bench::kFriction;
        fd.density = densityFor(b.circle);
        body->CreateFixture(&fd);
    }
}

void BM_RawBox2DStep(benchmark::State& state) {
    b2World world({0, bench::kGravity});
    buildRawWorld(world, state.range(0) != 0);
    for (int i = 0; i < bench::kWarmUpSteps; ++i)
        world.Step(0.02f, 8, 3);
    state.counters["awakeAtStart"] = awakeBodies(world);
    for (auto _ : state)
        world.Step(0.02f, 8, 3);
    state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
    state.counters["awake"] = awakeBodies(world);
}

// The engine's step and Box2D's alone, taken in turn on the same pile so that the load of a
// shared machine falls on both alike: the medians of each and their ratio.
void BM_EngineAgainstRaw(benchmark::State& state) {
    const bool sleeping = state.range(0) != 0;
    engine::Registry registry;
    engine::EngineConfig config;
    config.contentDir = "/nonexistent";
    engine::Engine eng(registry, config);
    buildEngineScene(eng, sleeping);
    b2World world({0, bench::kGravity});
    buildRawWorld(world, sleeping);
    const double frame = engine::Time::kFixedStep;
    for (int i = 0; i < bench::kWarmUpSteps; ++i) {
        eng.frame(frame);
        world.Step(0.02f, 8, 3);
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> ours, raw;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        eng.frame(frame);
        const auto t1 = Clock::now();
        world.Step(0.02f, 8, 3);
        const auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        raw.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double e = median(ours), r = median(raw);
    state.counters["engine_us"] = e;
    state.counters["raw_us"] = r;
    state.counters["ratio"] = e / r;
    state.counters["awake"] = awakeBodies(eng.scene().physics().world());
    state.counters["rawAwake"] = awakeBodies(world);
}

} // namespace

// sleep:1, the settled pile at rest as Box2D leaves it; sleep:0, the same pile kept awake.
BENCHMARK(BM_EngineStep)->ArgName("sleep")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->ArgName("sleep")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineAgainstRaw)->ArgName("sleep")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The world position of the deepest of a chain of entities, each a little off its parent: one walk
// up the chain, so the cost grows with the depth, not exponentially (60 deep once took minutes).
void BM_DeepWorldPosition(benchmark::State& state) {
    engine::Registry registry;
    engine::EngineConfig config;
    config.contentDir = "/nonexistent"; // no content: the default layers
    engine::Engine engine(registry, config);
    engine::Entity* e = nullptr;
    for (int i = 0; i < state.range(0); ++i) {
        e = &engine.scene().createEntity("Level", e);
        e->transform().setLocalPosition({0.01f, 0.02f, 0.0f});
        e->transform().setLocalRotation(1.0f);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(e->transform().position());
}
BENCHMARK(BM_DeepWorldPosition)
    ->ArgName("depth")
    ->Arg(1)
    ->Arg(8)
    ->Arg(60)
    ->Arg(200)
    ->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
