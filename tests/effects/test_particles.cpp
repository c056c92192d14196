/*
 * Drives a particle system directly through simulate, without running engine frames, and checks
 * what comes out. The tests cover the buffer that particles are read into and written back from,
 * the two simulation spaces, the play, pause and stop states, and emission by rate and by burst.
 * Most of them use a fixture with fixed lifetimes and no steady emission, so particle counts can
 * be worked out by hand. The last test builds its own engines to compare seeds.
 */
#include "engine/effects/particle_system.h"
#include "engine/engine.h"
#include "engine/registry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ParticleTest : ::testing::Test {
    Registry registry;
    // Members are initialised in this order: the engine needs the registry, the entity needs the
    // engine, and the system needs the entity. The 7 is the random seed.
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 7}};
    Entity& e = engine.scene().createEntity("Sparks");
    ParticleSystem& ps = e.addComponent<ParticleSystem>();

    ParticleTest() {
        // With no steady rate, particles come only from the bursts a test sets.
        ps.rateOverTime = 0.0f;
        ps.startLifetime = {1.0f, 1.0f};
        ps.duration = 1.0f;
    }
};

} // namespace

TEST_F(ParticleTest, LiveParticlesAreReadMovedAndWrittenBack) {
    ps.bursts = {{0.0f, 5}};
    ps.startSpeed = {0.0f, 0.0f};
    ps.play();
    ps.simulate(0.1f);
    std::vector<Particle> buffer(16); // shared, bigger than needed
    const int n = ps.getParticles(buffer);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(buffer.size(), 16u); // never shrinks
    for (int i = 0; i < n; ++i)
        buffer[static_cast<size_t>(i)].position += core::Vec3{10, 0, 0};
    buffer[0].remainingLifetime = 0.0f; // written back dead: it goes
    // Only the first n entries are live; the rest of the 16 is unused space and must not become
    // particles.
    ps.setParticles(buffer, n);
    EXPECT_EQ(ps.particleCount(), 4);
    std::vector<Particle> again;
    ASSERT_EQ(ps.getParticles(again), 4);
    for (const Particle& p : again) {
        EXPECT_NEAR(ps.worldPosition(p).x, 10.0f, 1e-4f);
        EXPECT_NEAR(p.remainingLifetime, 1.0f, 1e-4f); // born at the end of that frame
    }
}

TEST_F(ParticleTest, WorldParticlesStayWhereTheyWereMadeAndLocalOnesMoveWithTheEntity) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        SCOPED_TRACE(space == SimulationSpace::World ? "world" : "local");
        // Clears the particle of the previous pass and ends its cycle, so that play fires the
        // burst again.
        ps.stop(true);
        e.transform().setPosition({0, 0, 0});
        ps.simulationSpace = space;
        ps.bursts = {{0.0f, 1}};
        ps.startSpeed = {0.0f, 0.0f};
        ps.play();
        ps.simulate(0.05f);
        // The entity moves only after the particle exists. A world particle stays at 0, while a
        // local one is carried along to (5, 2).
        e.transform().setPosition({5, 2, 0});
        std::vector<Particle> live;
        ASSERT_EQ(ps.getParticles(live), 1);
        const core::Vec2 at = ps.worldPosition(live[0]);
        EXPECT_NEAR(at.x, space == SimulationSpace::World ? 0.0f : 5.0f, 1e-4f);
        EXPECT_NEAR(at.y, space == SimulationSpace::World ? 0.0f : 2.0f, 1e-4f);
    }
}

TEST_F(ParticleTest, PlayPauseAndStopAreReportedAndPausingFreezesTheParticles) {
    ps.bursts = {{0.0f, 3}};
    ps.startSpeed = {1.0f, 1.0f};
    ps.angle = 0.0f; // straight up
    EXPECT_TRUE(ps.isStopped());
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    ps.simulate(0.1f);
    ps.pause();
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    std::vector<Particle> before, after;
    ps.getParticles(before);
    ps.simulate(0.5f);
    ps.getParticles(after);
    EXPECT_FLOAT_EQ(after[0].position.y, before[0].position.y);
    ps.play(); // goes on from where it was
    ps.simulate(0.1f);
    ps.getParticles(after);
    // Speed 1 for 0.1 s is 0.1 up; the 0.5 s simulated during the pause adds nothing.
    EXPECT_NEAR(after[0].position.y, before[0].position.y + 0.1f, 1e-4f);
    EXPECT_EQ(ps.particleCount(), 3); // the burst is not repeated
    ps.stop();
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 3); // stopping lets the live ones age away
    // The particles have 0.9 s left here, so one second outlasts them.
    ps.simulate(1.0f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, EmissionFollowsTheRateUpToTheMaximumAndEndsWithTheCycle) {
    ps.rateOverTime = 20.0f;
    ps.startLifetime = {5.0f, 5.0f};
    ps.maxParticles = 15;
    ps.play();
    ps.simulate(0.5f);
    // 20 per second for half a second makes 10. The next 0.4 s would bring it to 18, above the
    // maximum of 15.
    EXPECT_EQ(ps.particleCount(), 10);
    ps.simulate(0.4f);
    EXPECT_EQ(ps.particleCount(), 15); // capped
    ps.simulate(0.2f);
    // 0.5 + 0.4 + 0.2 = 1.1 s, past the duration of 1 s.
    EXPECT_TRUE(ps.isStopped()); // one cycle, not looping
    ps.looping = true;
    ps.maxParticles = 100;
    ps.stop(true);
    ps.play();
    ps.simulate(2.5f); // two and a half cycles
    // 20 * 2.5 = 50: below the new maximum, and with 5 s to live none has died yet.
    EXPECT_EQ(ps.particleCount(), 50);
    EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleDeterminism, TheSameSeedMakesTheSameParticles) {
    auto run = [](std::uint64_t seed) {
        Registry registry;
        Engine engine{registry, EngineConfig{LC_CONTENT_DIR, seed}};
        ParticleSystem& ps = engine.scene().createEntity("Sparks").addComponent<ParticleSystem>();
        ps.startSpeed = {1.0f, 4.0f};
        ps.angle = 90.0f;
        ps.bursts = {{0.0f, 8}};
        ps.play();
        ps.simulate(0.3f);
        std::vector<Particle> live;
        ps.getParticles(live);
        // The last of the eight particles read back; its velocity comes from the seeded draws.
        return live[7].velocity;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}
