// The climb's costs, headless on the Volcano scene: ten minutes of a scripted run frame by frame,
// placing one stage, and shifting the world with six stages loaded.
// Goals: a frame's 99th percentile under 2 ms, no frame over 5 ms when a stage is placed or the world
// shifts, and resident memory flat after the first minute.

#include "climb/ball.h"
#include "climb/manager.h"
#include "volcano.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesPerSecond = 60;
constexpr int kRunFrames = 10 * 60 * kFramesPerSecond; // ten minutes of game time
constexpr int kDeadFrames = kFramesPerSecond;          // a dead run is reopened a second later

// Hold for half a second every two seconds.
bool holding(int frame) {
    return frame % (2 * kFramesPerSecond) < kFramesPerSecond / 2;
}

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_VolcanoTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        bench::Volcano run;
        engine::Engine& eng = run.engine();
        std::vector<double> frames;
        frames.reserve(kRunFrames);
        double placingWorst = 0.0, resident1 = 0.0;
        int placed = 0, shifts = 0, deaths = 0, deadFor = 0;
        for (int f = 0; f < kRunFrames; ++f) {
            climb::Manager* m = run.manager();
            const engine::Entity* spawned = m ? m->spawned.get() : nullptr;
            const int delay = m ? m->delay : 0;
            eng.input().advance(false, {});
            if (holding(f))
                eng.input().keys.insert("space");
            else
                eng.input().keys.erase("space");
            const auto t0 = Clock::now();
            eng.frame(1.0 / kFramesPerSecond);
            const double ms = milliseconds(Clock::now() - t0);
            frames.push_back(ms);
            if (m && run.manager() == m && m->spawned.get() != spawned) {
                ++placed;
                shifts += (m->delay == 0 && delay == 46);
                placingWorst = std::max(placingWorst, ms);
            }
            if (f + 1 == 60 * kFramesPerSecond) resident1 = bench::residentMegabytes();
            auto* b = eng.scene().findComponent<climb::ball>();
            if (b && !b->alive && ++deadFor >= kDeadFrames) {
                ++deaths;
                deadFor = 0;
                run.reopen();
            }
        }
        const double residentEnd = bench::residentMegabytes();
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0.0;
        for (double v : frames)
            sum += v;
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["mean_ms"] = sum / static_cast<double>(frames.size());
        state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
        state.counters["max_ms"] = sorted.back();
        state.counters["over_2ms"] =
            static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 2.0; }));
        state.counters["placing_max_ms"] = placingWorst;
        state.counters["stages_placed"] = placed;
        state.counters["shifts"] = shifts;
        state.counters["deaths"] = deaths;
        state.counters["rss_1min_MB"] = resident1;
        state.counters["rss_end_MB"] = residentEnd;
        state.counters["peak_MB"] = bench::peakMegabytes();
    }
}
BENCHMARK(BM_VolcanoTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

// One stage placed on the newest goal; the frame after it (removals, starts) is timed apart.
void BM_PlaceOneStage(benchmark::State& state) {
    bench::Volcano run;
    engine::Engine& eng = run.engine();
    climb::Manager* m = run.manager();
    if (!m || m->goals.empty()) {
        state.SkipWithError("Volcano has no stage manager");
        return;
    }
    double after = 0.0, worst = 0.0;
    long placed = 0;
    for (auto _ : state) {
        engine::TemplateRef t = m->Randomizing(1, 1);
        m->Generation(t, {0, 0, 0});
        state.PauseTiming();
        const auto t0 = Clock::now();
        eng.frame(0.0);
        const double ms = milliseconds(Clock::now() - t0);
        after += ms;
        worst = std::max(worst, ms);
        ++placed;
        state.ResumeTiming();
    }
    state.counters["frame_after_ms"] = after / static_cast<double>(std::max(placed, 1L));
    state.counters["frame_after_max_ms"] = worst;
}
BENCHMARK(BM_PlaceOneStage)->Unit(benchmark::kMicrosecond);

// A world shift with six stages loaded, there and back.
void BM_ShiftWorldSixStages(benchmark::State& state) {
    bench::Volcano run;
    engine::Engine& eng = run.engine();
    climb::Manager* m = run.manager();
    if (!m) {
        state.SkipWithError("Volcano has no stage manager");
        return;
    }
    while (m->loaded.size() < 6) {
        m->Generation(m->Randomizing(1, 1),
                      m->goals.back()->transform().position() +
                          core::Vec3{0, 10.0f * static_cast<float>(m->loaded.size()), 0});
        eng.frame(0.0);
    }
    float sign = 1.0f;
    for (auto _ : state) {
        m->Shiftworld({0, 300.0f * sign, 0});
        sign = -sign;
    }
    state.counters["stages"] = static_cast<double>(m->loaded.size());
    state.counters["entities"] = static_cast<double>(eng.scene().entities().size());
}
BENCHMARK(BM_ShiftWorldSixStages)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
