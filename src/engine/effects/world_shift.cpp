#include "engine/effects/world_shift.h"

#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"
#include "engine/scene.h"

#include <vector>

namespace engine {

void shiftEffects(Scene& scene, core::Vec3 shift) {
    std::vector<Particle> buffer; // one for the whole shift, grown on need
    for (auto& e : scene.entities()) {
        if (!e->alive() || !e->activeInHierarchy()) continue;
        for (auto* trail : e->getComponents<TrailRenderer>()) {
            if (!trail->isActiveAndEnabled()) continue;
            // Emission off while the points move, so no segment joins the old place to the new.
            const bool wasEmitting = trail->emitting;
            trail->emitting = false;
            trail->movePoints(-shift);
            trail->emitting = wasEmitting;
        }
        for (auto* ps : e->getComponents<ParticleSystem>()) {
            if (!ps->isActiveAndEnabled()) continue;
            // Local particles moved with their entity already.
            if (ps->simulationSpace != SimulationSpace::World || ps->maxParticles < 1) continue;
            const bool wasPlaying = ps->isPlaying();
            if (wasPlaying) ps->pause();
            if (buffer.size() < static_cast<size_t>(ps->maxParticles))
                buffer.resize(static_cast<size_t>(ps->maxParticles));
            ps->trailsWorldSpace = false;
            const int n = ps->getParticles(buffer);
            for (int i = 0; i < n; ++i)
                buffer[static_cast<size_t>(i)].position -= shift;
            ps->setParticles(buffer, n);
            ps->trailsWorldSpace = true;
            if (wasPlaying) ps->play();
        }
    }
}

} // namespace engine
