#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct WorldShift : ::testing::Test {
    Registry registry;
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 3}};
    Entity& ball = engine.scene().createEntity("Ball");
    TrailRenderer& trail = ball.addComponent<TrailRenderer>();
    Entity& sparks = engine.scene().createEntity("Sparks");
    ParticleSystem& world = sparks.addComponent<ParticleSystem>();
    Entity& smoke = engine.scene().createEntity("Smoke");
    ParticleSystem& local = smoke.addComponent<ParticleSystem>();

    WorldShift() {
        for (ParticleSystem* ps : {&world, &local}) {
            ps->rateOverTime = 0.0f;
            ps->startSpeed = {0.0f, 0.0f};
            ps->bursts = {{0.0f, 3}};
            ps->play();
            ps->simulate(0.1f);
        }
        local.simulationSpace = SimulationSpace::Local;
        trail.minVertexDistance = 0.1f;
        for (float y : {100.0f, 101.0f, 102.0f}) {
            ball.transform().setPosition({0, y, 0});
            engine.frame(0.02);
        }
    }
};

} // namespace

TEST_F(WorldShift, RootsTrailPointsAndWorldParticlesMoveTogether) {
    const int points = trail.positionCount();
    ASSERT_GE(points, 2);
    const float oldest = trail.position(0).y;
    const float particle = world
                               .worldPosition([&] {
                                   std::vector<Particle> b;
                                   world.getParticles(b);
                                   return b[0];
                               }())
                               .y;

    engine.scene().shiftOrigin({0, 100, 0});

    EXPECT_FLOAT_EQ(ball.transform().position().y, 2.0f);
    ASSERT_EQ(trail.positionCount(), points);
    EXPECT_FLOAT_EQ(trail.position(0).y, oldest - 100.0f);
    EXPECT_TRUE(trail.emitting);
    std::vector<Particle> after;
    ASSERT_EQ(world.getParticles(after), 3);
    EXPECT_FLOAT_EQ(after[0].position.y, particle - 100.0f);
    EXPECT_TRUE(world.isPlaying()) << "a playing system plays on after the shift";
}

TEST_F(WorldShift, LocalParticlesAndPausedSystemsStayAsTheyWere) {
    world.pause();
    std::vector<Particle> before;
    local.getParticles(before);

    engine.scene().shiftOrigin({0, 100, 0});

    std::vector<Particle> after;
    ASSERT_EQ(local.getParticles(after), 3);
    EXPECT_FLOAT_EQ(after[0].position.y, before[0].position.y) << "local particles move with their entity";
    EXPECT_TRUE(world.isPaused());
}
