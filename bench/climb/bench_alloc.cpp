// Heap allocations per frame of a Volcano climb, after the first second of each run: the frame loop
// in play should not ask the heap. Three minutes of a finger pressing for half a second every two
// seconds; a dead run is reopened a second later. Frames that place a stage (which clones one) are
// counted apart from the rest.
// Goal: no allocation in the frames that place no stage.

#include "climb/ball.h"
#include "climb/manager.h"
#include "volcano.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

// The one process-wide thing here, as replacing operator new is process-wide by nature; this
// program only.
std::atomic<long long> allocations{0};

constexpr int kFramesPerSecond = 60;
constexpr int kRunFrames = 3 * 60 * kFramesPerSecond;

bool pressing(int frame) {
    return frame % (2 * kFramesPerSecond) < kFramesPerSecond / 2;
}

void BM_VolcanoAllocationsPerFrame(benchmark::State& state) {
    for (auto _ : state) {
        bench::Volcano run;
        engine::Engine& eng = run.engine();
        long long steady = 0, steadyFrames = 0, placing = 0, placingFrames = 0, framesWithAny = 0;
        int sinceOpen = 0, deadFor = 0, runs = 1;
        for (int f = 0; f < kRunFrames; ++f, ++sinceOpen) {
            climb::Manager* m = run.manager();
            const engine::Entity* spawned = m ? m->spawned.get() : nullptr;
            eng.input().advance(pressing(f), {540.0f, 1400.0f});
            const long long before = allocations.load(std::memory_order_relaxed);
            eng.frame(1.0 / kFramesPerSecond);
            const long long made = allocations.load(std::memory_order_relaxed) - before;
            const bool placed = m && run.manager() == m && m->spawned.get() != spawned;
            if (sinceOpen >= kFramesPerSecond) {
                (placed ? placing : steady) += made;
                ++(placed ? placingFrames : steadyFrames);
                framesWithAny += (!placed && made > 0);
            }
            auto* b = eng.scene().findComponent<climb::ball>();
            if (b && !b->alive && ++deadFor >= kFramesPerSecond) {
                deadFor = 0;
                run.reopen();
                sinceOpen = -1;
                ++runs;
            }
        }
        state.counters["runs"] = runs;
        state.counters["frames_counted"] = static_cast<double>(steadyFrames);
        state.counters["allocs"] = static_cast<double>(steady);
        state.counters["allocs_per_frame"] = static_cast<double>(steady) / static_cast<double>(steadyFrames);
        state.counters["frames_allocating"] = static_cast<double>(framesWithAny);
        state.counters["placing_frames"] = static_cast<double>(placingFrames);
        state.counters["allocs_per_placing"] =
            placingFrames ? static_cast<double>(placing) / static_cast<double>(placingFrames) : 0.0;
    }
}
BENCHMARK(BM_VolcanoAllocationsPerFrame)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

[[gnu::noinline]] void* operator new(std::size_t bytes) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t bytes) {
    return operator new(bytes);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
