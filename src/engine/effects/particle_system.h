#pragma once
// A particle effect: emits particles at a rate and in bursts from its entity, moves them with their
// speed and gravity and lets them fade out over their lifetime. Particles live in world space
// (they stay where they were made when the entity moves) or in the entity's space (they move with
// it). Live particles can be read into a buffer, changed and written back. Random draws come from
// the effect's own generator, seeded from the engine's when it first plays, so runs repeat.

#include "core/color.h"
#include "core/random.h"
#include "core/vec.h"
#include "engine/frame_advanced.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"

#include <optional>
#include <vector>

namespace engine {

enum class SimulationSpace { World, Local };

// A value drawn uniformly from [min, max] for each particle.
struct Range {
    float min = 0.0f;
    float max = 0.0f;
};

struct Particle {
    core::Vec3 position;            // in the simulation space
    core::Vec3 velocity;            // units per second, in the simulation space
    float startLifetime = 1.0f;     // seconds
    float remainingLifetime = 1.0f; // the particle dies when this reaches 0
    float startSize = 0.1f;         // world units across
    core::Color startColor;

    float age01() const { return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

struct Burst {
    float time = 0.0f; // seconds after play
    int count = 10;
    bool operator==(const Burst&) const = default;
};

class ParticleSystem : public Renderer, public FrameAdvanced {
public:
    // Main settings.
    float duration = 1.0f;    // seconds of one emission cycle
    bool looping = false;     // start the cycle over at its end
    bool playOnAwake = false; // plays when it first becomes active
    int maxParticles = 100;   // emission stops while this many live
    SimulationSpace simulationSpace = SimulationSpace::World;
    Range startLifetime{1.0f, 1.0f};
    Range startSpeed{2.0f, 2.0f};
    Range startSize{0.1f, 0.1f};
    core::Color startColor{1, 1, 1, 1};
    float gravityModifier = 0.0f; // times the world's gravity (0, -9.81)
    // Emission: a steady rate per second of the cycle and bursts at times of it.
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    // Shape: particles leave from a circle of this radius, in a cone of this angle (degrees,
    // full width) around the entity's up direction; 360 sends them every way.
    float radius = 0.0f;
    float angle = 30.0f;
    // Over the lifetime: the colour is multiplied towards this tint and the size by this factor.
    core::Color endTint{1, 1, 1, 0};
    float endSizeFactor = 1.0f;
    SpriteHandle sprite; // null draws round dots
    // Whether the particles' trails (when the look has them) are drawn in world space.
    bool trailsWorldSpace = false;

    // Playback.
    void play();                   // from the start when stopped; goes on from where it was when paused
    void pause();                  // freezes the particles and the emission
    void stop(bool clear = false); // stops emitting; live particles age away unless cleared
    void clear() { particles_.clear(); }
    void emit(int count);
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }

    // Live particles.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Copies the live particles to the start of the buffer, growing it if it is too small (it
    // never shrinks, so one buffer can be shared); returns how many were copied.
    int getParticles(std::vector<Particle>& buffer) const;
    // Replaces the live particles with the buffer's first n (at most maxParticles); those whose
    // remaining lifetime is not above 0 die.
    void setParticles(const std::vector<Particle>& buffer, int n);

    // Where a particle is in the world, and its drawn size and colour now.
    core::Vec2 worldPosition(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    core::Color colorOf(const Particle& p) const;

    // Moves every particle by the same world offset (the world shift; local particles move with
    // their entity already).
    void movePoints(core::Vec3 delta);

    // Moves the effect on by dt seconds.
    void simulate(float dt);
    void advance(const Time& t) override;
    void activated() override;
    Bounds bounds() const override;

private:
    enum class State { Stopped, Playing, Paused };
    // The most particles room is made for up front; a system allowed more grows as it fills.
    static constexpr int kReservedParticles = 1024;
    void spawn();
    void sortBursts();
    core::Random& random();

    State state_ = State::Stopped;
    std::vector<Particle> particles_;
    double time_ = 0.0;
    float owed_ = 0.0f;    // fraction of a particle the rate has earned
    float thinned_ = 0.0f; // share of a particle the engine's particle density has let through
    size_t nextBurst_ = 0;
    // The bursts in time order, and what they were sorted from: sorted again only when the
    // bursts change, so a playing effect allocates nothing a frame.
    std::vector<Burst> due_, dueFrom_;
    bool awoken_ = false;
    std::optional<core::Random> random_;
};

} // namespace engine
