#include "app/headless.h"

#include "app/frame_clock.h"
#include "app/input_source.h"
#include "app/replay_session.h"
#include "app/run_desk.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "platform/services.h"

#include <bit>
#include <chrono>
#include <cstdio>
#include <thread>

namespace app {

namespace {
void mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
void mixFloat(std::uint64_t& h, float f) {
    mix(h, std::bit_cast<std::uint32_t>(f));
}
} // namespace

std::uint64_t stateHash(engine::Engine& engine) {
    std::uint64_t h = 1469598103934665603ull;
    for (auto& e : engine.scene().entities()) {
        if (!e->alive()) continue;
        const auto& t = e->transform();
        core::Vec3 p = t.localPosition();
        mixFloat(h, p.x);
        mixFloat(h, p.y);
        mixFloat(h, t.localRotation());
        mix(h, e->activeInHierarchy() ? 1 : 0);
    }
    return h;
}

void addSceneSummary(engine::Engine& engine, engine::SummaryFields& out) {
    for (auto& e : engine.scene().entities()) {
        if (!e->alive()) continue;
        for (auto& c : e->components())
            if (auto* s = dynamic_cast<const engine::SummarySource*>(c.get()); s && c->alive())
                s->summary(out);
    }
}

RunResult runHeadless(engine::Engine& engine, long long frames, const std::optional<InputScript>& script,
                      platform::Services* services, const bool* stop, RunDesk* desk, bool realTime) {
    constexpr double kFrame = FrameClock::kFrameSeconds;
    InputSource source = script ? InputSource(*script) : InputSource();
    long long ran = 0;
    const auto began = std::chrono::steady_clock::now();
    for (long long f = 1; f <= frames && !(stop && *stop); ++f) {
        ran = f;
        if (realTime)
            std::this_thread::sleep_until(
                began + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(kFrame * static_cast<double>(f - 1))));
        // While the best run is watched the game waits; the frames still count.
        if (ReplaySession* watch = desk ? desk->watching() : nullptr) {
            if (!watch->step()) desk->stopWatching();
            continue;
        }
        if (services) services->pump(static_cast<std::uint64_t>(f));
        source.feed(f, engine.input(), kFrame);
        if (desk) desk->beforeFrame(engine, kFrame);
        engine.frame(kFrame);
        if (desk) desk->afterFrame(engine);
    }
    return summarize(engine, ran);
}

RunResult runReplay(ReplaySession& replay, std::optional<long long> frames) {
    long long ran = 0;
    while ((!frames || ran < *frames) && replay.step())
        ++ran;
    return summarize(replay.engine(), ran);
}

RunResult summarize(engine::Engine& engine, long long ran) {
    RunResult r;
    r.fields.emplace_back("scene", engine.scene().name());
    r.fields.emplace_back("frames", std::to_string(ran));
    addSceneSummary(engine, r.fields);
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash(engine)));
    r.fields.emplace_back("state", hash);
    r.line = "summary";
    for (auto& [k, v] : r.fields)
        r.line += " " + k + "=" + v;
    return r;
}

} // namespace app
