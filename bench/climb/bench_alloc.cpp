// Heap allocations per frame of a Volcano climb, after the first second of each run: the frame loop
// in play should not ask the heap. Three minutes of a finger (or the space key) pressing for half a
// second every two seconds; a dead run is reopened a second later. A stage placed takes three
// frames: the one that clones it, the next (its behaviours start after that frame's step) and the
// one after (whose step builds its colliders); those frames are counted apart from the rest.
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

// The frames a placed stage takes, its placing frame included.
constexpr int kPlacingFrames = 3;

// Arg 0: a finger on the screen presses; arg 1: the space key.
void BM_VolcanoAllocationsPerFrame(benchmark::State& state) {
    const bool byKey = state.range(0) == 1;
    for (auto _ : state) {
        bench::Volcano run;
        engine::Engine& eng = run.engine();
        long long steady = 0, steadyFrames = 0, placing = 0, placingFrames = 0, framesWithAny = 0;
        int sinceOpen = 0, deadFor = 0, runs = 1, placingLeft = 0;
        for (int f = 0; f < kRunFrames; ++f, ++sinceOpen) {
            climb::Manager* m = run.manager();
            const engine::Entity* spawned = m ? m->spawned.get() : nullptr;
            eng.input().advance(!byKey && pressing(f), {540.0f, 1400.0f});
            if (byKey && pressing(f))
                eng.input().keys.insert("space");
            else
                eng.input().keys.erase("space");
            const long long before = allocations.load(std::memory_order_relaxed);
            eng.frame(1.0 / kFramesPerSecond);
            const long long made = allocations.load(std::memory_order_relaxed) - before;
            if (m && run.manager() == m && m->spawned.get() != spawned) placingLeft = kPlacingFrames;
            const bool placed = placingLeft > 0;
            if (placingLeft > 0) --placingLeft;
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
                placingLeft = 0;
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
BENCHMARK(BM_VolcanoAllocationsPerFrame)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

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
