#include "engine/effects/register.h"

#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"
#include "engine/registry.h"
#include "engine/render/gradient_field.h"

namespace engine {

namespace {

// A number, or [min, max] for a value drawn between them.
void readRange(Range& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number()) {
        FieldIO<float>::read(j, out.min, ctx);
        out.max = out.min;
        return;
    }
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        ctx.fail("expected a number or [min, max], got " + engine::brief(j));
    std::array<float, 2> both{};
    FieldIO<std::array<float, 2>>::read(j, both, ctx);
    out.min = both[0];
    out.max = both[1];
    if (out.max < out.min) ctx.fail("the minimum comes first");
}

template <class T> auto range(Range T::*member) {
    return [member](T& t, const nlohmann::json& j, LoadContext& ctx) { readRange(t.*member, j, ctx); };
}

} // namespace

void registerEffects(Registry& r) {
    r.add<TrailRenderer>("TrailRenderer")
        .field("shown", &TrailRenderer::shown)
        .field("sortingOrder", &TrailRenderer::sortingOrder)
        .field("time", &TrailRenderer::time)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("gradient", &TrailRenderer::gradient)
        .field("emitting", &TrailRenderer::emitting);

    r.add<ParticleSystem>("ParticleSystem")
        .field("shown", &ParticleSystem::shown)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        // A cycle far shorter than a frame would loop thousands of times a frame.
        .field("duration", &ParticleSystem::duration, Span<float>{0.01f, 1000.0f})
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .custom("maxParticles",
                [](ParticleSystem& p, const nlohmann::json& j, LoadContext& ctx) {
                    FieldIO<int>::read(j, p.maxParticles, ctx);
                    if (p.maxParticles < 0) ctx.fail("a count is not negative");
                })
        .custom("simulationSpace",
                [](ParticleSystem& p, const nlohmann::json& j, LoadContext& ctx) {
                    std::string s;
                    FieldIO<std::string>::read(j, s, ctx);
                    if (s == "world")
                        p.simulationSpace = SimulationSpace::World;
                    else if (s == "local")
                        p.simulationSpace = SimulationSpace::Local;
                    else
                        ctx.fail("the simulation space is \"world\" or \"local\"");
                })
        .custom("startLifetime", range(&ParticleSystem::startLifetime))
        .custom("startSpeed", range(&ParticleSystem::startSpeed))
        .custom("startSize", range(&ParticleSystem::startSize))
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .custom("bursts",
                [](ParticleSystem& p, const nlohmann::json& j, LoadContext& ctx) {
                    if (!j.is_array()) ctx.fail("expected [{\"time\": s, \"count\": n}, ...]");
                    p.bursts.clear();
                    for (size_t i = 0; i < j.size(); ++i) {
                        LoadContext::At at(ctx, std::to_string(i));
                        if (!j[i].is_object()) ctx.fail("expected {\"time\": s, \"count\": n}");
                        Burst b;
                        for (auto& [k, v] : j[i].items()) {
                            LoadContext::At kat(ctx, k);
                            if (k == "time")
                                FieldIO<float>::read(v, b.time, ctx);
                            else if (k == "count")
                                FieldIO<int>::read(v, b.count, ctx);
                            else
                                ctx.fail("unknown key '" + k + "' of a burst");
                        }
                        p.bursts.push_back(b);
                    }
                })
        .field("radius", &ParticleSystem::radius)
        .field("angle", &ParticleSystem::angle)
        .field("endTint", &ParticleSystem::endTint)
        .field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .field("sprite", &ParticleSystem::sprite)
        .field("trailsWorldSpace", &ParticleSystem::trailsWorldSpace);
}

} // namespace engine
