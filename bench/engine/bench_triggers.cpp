// One physics step of a stage strewn with 10,000 coin triggers and one ball rolling through them:
// spread out (the ball meets a few at a time) and piled on one spot (the ball sits in all of them).
// A step should stay under 2 ms either way.

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/registry.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCoins = 10'000;

// A coin that counts the touches it hears, as the game's coins react to the ball.
class CoinCounter : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider&) override { ++touches; }
    int touches = 0;
};

void buildStage(engine::Engine& eng, bool piled) {
    engine::Scene& scene = eng.scene();
    scene.physics().setGravity({0, 0});
    for (int i = 0; i < kCoins; ++i) {
        engine::Entity& coin = scene.createEntity("Coin");
        // Spread: a grid 100 coins wide, one unit apart. Piled: all at the origin.
        const float x = piled ? 0.0f : static_cast<float>(i % 100) - 50.0f;
        const float y = piled ? 0.0f : static_cast<float>(i / 100);
        coin.transform().setPosition({x, y, 0});
        auto& c = coin.addComponent<engine::CircleCollider>();
        c.radius = 0.3f;
        c.isTrigger = true;
        coin.addComponent<CoinCounter>();
    }
    engine::Entity& ball = scene.createEntity("Ball");
    ball.transform().setPosition({piled ? 0.0f : -50.0f, 0.5f, 0});
    auto& rb = ball.addComponent<engine::RigidBody>();
    rb.setVelocity({piled ? 0.0f : 2.0f, 0.0f});
    ball.addComponent<engine::CircleCollider>().radius = 0.35f;
}

void BM_TriggerStageStep(benchmark::State& state) {
    engine::Registry registry;
    engine::EngineConfig config;
    config.contentDir = "/nonexistent"; // no content: the default layers
    engine::Engine eng(registry, config);
    buildStage(eng, state.range(0) != 0);
    const double frame = engine::Time::kFixedStep;
    for (int i = 0; i < 5; ++i)
        eng.frame(frame);
    for (auto _ : state) {
        eng.frame(frame);
        if (eng.lastFrameSteps() != 1) {
            state.SkipWithError("a frame ran other than one physics step");
            break;
        }
    }
    state.counters["colliders"] = kCoins + 1;
}

} // namespace

// piled:0, coins one unit apart; piled:1, every coin on the same spot around the ball.
BENCHMARK(BM_TriggerStageStep)->ArgName("piled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
