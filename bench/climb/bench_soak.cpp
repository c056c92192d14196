// One simulated hour of Volcano played by the climbing bot, frame by frame at 60 a second: how the
// run holds up over a long session. A dead run is started again (the bot has no revive).
// Goals: entities bounded (six stages' worth), coordinates below 2,000 units, heap flat after the
// first minute, a frame's 99th percentile under 0.5 ms headless. coord_max is over every entity,
// coord_max_play over the ball, the camera rig, the lava and the placed stages: the start area's
// pieces (floor, keeper, start goal) stay roots and go down by every shift with the rest.
//
// Every run starts with the Manager's `delay` at kStartDelay instead of 0, so that the world shifts
// after a few entries: the bot's runs are too short to reach the 47th entry on their own.

#include "climb/ball.h"
#include "climb/lava.h"
#include "climb/manager.h"
#include "climbbot/run.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <malloc.h>
#include <vector>

namespace {

constexpr int kFramesPerSecond = 60;
constexpr long long kHour = 60LL * 60 * kFramesPerSecond;
constexpr int kStartDelay = 40; // the 7th entry of every run shifts the world
constexpr int kCoordinateEvery = 30;

double heapMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double magnitude(const engine::Entity& e) {
    const core::Vec3 p = e.transform().position();
    return std::max(std::fabs(p.x), std::fabs(p.y));
}

void BM_VolcanoBotHour(benchmark::State& state) {
    for (auto _ : state) {
        climbbot::PlayConfig config;
        config.contentDir = LC_CONTENT_DIR;
        config.assetsDir = LC_ASSETS_DIR;
        config.startDelay = kStartDelay;
        climbbot::Session run(config, 11);
        std::vector<double> frames;
        frames.reserve(kHour);
        size_t entitiesMost = 0;
        double farthest = 0.0, farthestPlay = 0.0, heap1 = 0.0, heapPeak = 0.0, heapPeakAfter1 = 0.0;
        for (long long f = 0; f < kHour; ++f) {
            run.step();
            frames.push_back(run.lastFrameSeconds() * 1000.0);
            const auto& entities = run.engine().scene().entities();
            entitiesMost = std::max(entitiesMost, entities.size());
            if (f % kCoordinateEvery == 0) {
                for (const auto& e : entities)
                    farthest = std::max(farthest, magnitude(*e));
                // Where the play is: the ball, the camera rig, the lava and the placed stages.
                engine::Scene& scene = run.engine().scene();
                if (auto* b = scene.findComponent<climb::ball>()) {
                    farthestPlay = std::max(farthestPlay, magnitude(b->entity()));
                    if (b->Camera) farthestPlay = std::max(farthestPlay, magnitude(*b->Camera));
                }
                if (auto* l = scene.findComponent<climb::Lava>())
                    farthestPlay = std::max(farthestPlay, magnitude(l->entity()));
                if (climb::Manager* m = run.manager())
                    for (const auto& st : m->loaded)
                        if (st) farthestPlay = std::max(farthestPlay, magnitude(*st));
            }
            if (f % kFramesPerSecond == 0) {
                const double h = heapMegabytes();
                heapPeak = std::max(heapPeak, h);
                if (f >= 60 * kFramesPerSecond) heapPeakAfter1 = std::max(heapPeakAfter1, h);
            }
            if (f + 1 == 60 * kFramesPerSecond) heap1 = heapMegabytes();
        }
        const double heapEnd = heapMegabytes();
        const climbbot::SeedOutcome o = run.finish();
        int stages = 0, shifts = 0, best = 0;
        for (const climbbot::RunOutcome& r : o.runs) {
            stages += r.stages;
            shifts += r.shifts;
            best = std::max(best, r.stages);
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0.0;
        for (double v : frames)
            sum += v;
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["frame_mean_ms"] = sum / static_cast<double>(frames.size());
        state.counters["frame_p99_ms"] = sorted[sorted.size() * 99 / 100];
        state.counters["frame_max_ms"] = sorted.back();
        state.counters["entities_max"] = static_cast<double>(entitiesMost);
        state.counters["entities_end"] = static_cast<double>(run.engine().scene().entities().size());
        state.counters["coord_max"] = farthest;
        state.counters["coord_max_play"] = farthestPlay;
        state.counters["heap_1min_MB"] = heap1;
        state.counters["heap_peak_MB"] = heapPeak;
        state.counters["heap_peak_after_1min_MB"] = heapPeakAfter1;
        state.counters["heap_end_MB"] = heapEnd;
        state.counters["runs"] = static_cast<double>(o.runs.size());
        state.counters["stages"] = stages;
        state.counters["best_run_stages"] = best;
        state.counters["shifts"] = shifts;
    }
}
BENCHMARK(BM_VolcanoBotHour)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
