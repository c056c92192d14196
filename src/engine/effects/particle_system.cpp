#include "engine/effects/particle_system.h"

#include "core/numeric.h"
#include "core/trig.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr core::Vec3 kGravity{0.0f, -9.81f, 0.0f};
constexpr float kDegrees = 3.14159265358979f / 180.0f;
} // namespace

core::Random& ParticleSystem::random() {
    if (!random_) random_.emplace(engine().random().next());
    return *random_;
}

void ParticleSystem::play() {
    if (state_ == State::Stopped) {
        time_ = 0.0;
        owed_ = 0.0f;
        nextBurst_ = 0;
    }
    state_ = State::Playing;
}

void ParticleSystem::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::stop(bool clearParticles) {
    state_ = State::Stopped;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::activated() {
    // Room for every particle the system may hold and its bursts in order, taken as it comes into
    // the scene, so that the frames it plays in never grow a list.
    particles_.reserve(static_cast<std::size_t>(std::clamp(maxParticles, 0, kReservedParticles)));
    sortBursts();
    if (playOnAwake && !awoken_) {
        awoken_ = true;
        play();
    }
}

void ParticleSystem::emit(int count) {
    // At a density below 1 only that share of the particles leaves, evenly spread.
    const float density = engine().particleDensity();
    for (int i = 0; i < count; ++i) {
        if (density < 1.0f) {
            thinned_ += density;
            if (thinned_ < 1.0f) continue;
            thinned_ -= 1.0f;
        }
        spawn();
    }
}

void ParticleSystem::spawn() {
    if (particleCount() >= maxParticles) return;
    core::Random& r = random();
    // A direction in the cone around up, from a point on the circle's diameter across it.
    const float spread = r.range(-0.5f, 0.5f) * std::clamp(angle, 0.0f, 360.0f) * kDegrees;
    const core::Vec2 dir{-core::sin(spread), core::cos(spread)};
    const core::Vec2 from{r.range(-radius, radius), 0.0f};
    const float speed = r.range(startSpeed.min, startSpeed.max);
    Particle p;
    p.startLifetime = p.remainingLifetime = r.range(startLifetime.min, startLifetime.max);
    p.startSize = r.range(startSize.min, startSize.max);
    p.startColor = startColor;
    const Transform& t = entity().transform();
    if (simulationSpace == SimulationSpace::World) {
        core::Vec2 up = t.up(), right = t.right();
        core::Vec2 at = t.position().xy() + right * from.x;
        core::Vec2 v = (right * dir.x + up * dir.y) * speed;
        p.position = {at.x, at.y, t.position().z};
        p.velocity = {v.x, v.y, 0.0f};
    } else {
        p.position = {from.x, from.y, 0.0f};
        p.velocity = {dir.x * speed, dir.y * speed, 0.0f};
    }
    particles_.push_back(p);
}

void ParticleSystem::sortBursts() {
    if (dueFrom_ == bursts) return;
    dueFrom_ = bursts;
    due_ = bursts;
    std::stable_sort(due_.begin(), due_.end(),
                     [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::simulate(float dt) {
    if (state_ == State::Paused || dt <= 0.0f) return;
    // Age and move what lives.
    const core::Vec3 g = kGravity * gravityModifier;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (state_ != State::Playing) return;

    // Emit for this slice of the cycle: bursts that fall due, then the steady rate.
    double end = time_ + dt;
    sortBursts();
    const std::vector<Burst>& due = due_;
    // A cycle set short by code is run a few times a step at most; the rest of the step is skipped.
    constexpr int kMaxCyclesPerStep = 100;
    for (int cycles = 1;; ++cycles) {
        const double cycleEnd = std::min(end, static_cast<double>(duration));
        while (nextBurst_ < due.size() && due[nextBurst_].time <= cycleEnd) {
            emit(due[nextBurst_].count);
            ++nextBurst_;
        }
        owed_ += static_cast<float>((cycleEnd - time_) * rateOverTime);
        const int whole = static_cast<int>(std::floor(owed_));
        owed_ -= static_cast<float>(whole);
        emit(whole);
        if (end < duration) {
            time_ = end;
            return;
        }
        if (!looping) {
            time_ = duration;
            state_ = State::Stopped; // the cycle is over; live particles age away
            return;
        }
        end -= duration;
        time_ = 0.0;
        nextBurst_ = 0;
        if (duration <= 0.0f) return;
        if (cycles >= kMaxCyclesPerStep) end = std::fmod(end, static_cast<double>(duration));
    }
}

void ParticleSystem::advance(const Time& t) {
    simulate(t.deltaTime());
}

int ParticleSystem::getParticles(std::vector<Particle>& buffer) const {
    if (buffer.size() < particles_.size()) buffer.resize(particles_.size());
    std::copy(particles_.begin(), particles_.end(), buffer.begin());
    return particleCount();
}

void ParticleSystem::setParticles(const std::vector<Particle>& buffer, int n) {
    n = std::clamp(n, 0, std::min(static_cast<int>(buffer.size()), maxParticles));
    particles_.assign(buffer.begin(), buffer.begin() + n);
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

core::Vec2 ParticleSystem::worldPosition(const Particle& p) const {
    if (simulationSpace == SimulationSpace::World) return p.position.xy();
    return entity().transform().transformPoint(p.position.xy());
}

float ParticleSystem::sizeOf(const Particle& p) const {
    return p.startSize * core::lerp(1.0f, endSizeFactor, p.age01());
}

core::Color ParticleSystem::colorOf(const Particle& p) const {
    const core::Color tint = core::lerp(core::Color{1, 1, 1, 1}, endTint, p.age01());
    return {p.startColor.r * tint.r, p.startColor.g * tint.g, p.startColor.b * tint.b,
            p.startColor.a * tint.a};
}

void ParticleSystem::movePoints(core::Vec3 delta) {
    if (simulationSpace != SimulationSpace::World) return;
    for (Particle& p : particles_)
        p.position += delta;
}

Bounds ParticleSystem::bounds() const {
    Bounds b;
    for (const Particle& p : particles_) {
        const core::Vec2 c = worldPosition(p);
        const float h = sizeOf(p) * 0.5f;
        b.add(c - core::Vec2{h, h});
        b.add(c + core::Vec2{h, h});
    }
    b.z = entity().transform().position().z;
    return b;
}

} // namespace engine
