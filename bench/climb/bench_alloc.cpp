// Heap allocations per frame of a Volcano climb, after the first second of each run: the frame loop
// in play should not ask the heap. Three minutes of a finger (or the space key) pressing for half a
// second every two seconds; a dead run is reopened a second later. Only the game's own thread is
// counted (the save writer works beside it). A frame that makes objects (a stage placed, a gadget's
// respawn, a pickup's popup, a death's panels, the body a rail gives the ball it drops) and the two
// after it (the new behaviours start after that frame's step, the next step builds their colliders)
// are counted apart, stage placings apart from the rest.
// Goal: no allocation in the frames that make no object.
// With LC_ALLOC_TRACE set, each allocation in those frames prints its call stack on stderr (as
// addresses in the program: `addr2line -Cfpe bench_alloc` names them in a build with -g); a
// frame's stacks follow a line "frame", and "made" after them when it turned out to make objects.

#include "climb/ball.h"
#include "climb/manager.h"
#include "engine/render/frame_painter.h"
#include "volcano.h"

#include <SDL.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdlib>
#include <execinfo.h>
#include <optional>
#include <unistd.h>

namespace {

// The one process-wide thing here, as replacing the heap's entry points is process-wide by
// nature; this program only.
std::atomic<long long> allocations{0};
// Set while a counted frame runs, when LC_ALLOC_TRACE asks for the stacks.
std::atomic<bool> tracing{false};
// Only the thread that runs the frames counts.
thread_local bool counted = false;

void printStack() {
    thread_local bool printing = false; // backtrace() may itself allocate
    if (printing) return;
    printing = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    backtrace_symbols_fd(frames + 2, n - 2, STDERR_FILENO);
    (void)!write(STDERR_FILENO, "--\n", 3);
    printing = false;
}

void count() {
    if (!counted) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) printStack();
}

constexpr int kFramesPerSecond = 60;
constexpr int kRunFrames = 3 * 60 * kFramesPerSecond;

bool pressing(int frame) {
    return frame % (2 * kFramesPerSecond) < kFramesPerSecond / 2;
}

// The frames that making objects takes, the making frame included.
constexpr int kMakingFrames = 3;

struct Tally {
    long long allocs = 0, frames = 0;
    void add(long long made) {
        allocs += made;
        ++frames;
    }
    double perFrame() const {
        return frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    }
};

// Arg 0: a finger on the screen presses; arg 1: the space key; arg 2: a finger, and every frame
// is drawn as well, through the software renderer into a 540 x 960 picture; arg 3: the same drawn
// by the GPU into a hidden 540 x 960 window (needs a display: `xvfb-run bench_alloc`; the GL
// driver's own allocations count too).
void BM_VolcanoAllocationsPerFrame(benchmark::State& state) {
    const bool byKey = state.range(0) == 1;
    const bool drawn = state.range(0) == 2;
    const bool gpu = state.range(0) == 3;
    constexpr int kWidth = 540, kHeight = 960;
    const bool trace = std::getenv("LC_ALLOC_TRACE") != nullptr;
    if (trace) {
        void* warm[1];
        backtrace(warm, 1); // loads the unwinder before any frame is counted
    }
    for (auto _ : state) {
        bench::Volcano run;
        engine::Engine& eng = run.engine();
        SDL_Surface* surface =
            drawn ? SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)
                  : nullptr;
        SDL_Window* window = nullptr;
        if (gpu && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            window = SDL_CreateWindow("bench_alloc", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = surface  ? SDL_CreateSoftwareRenderer(surface)
                                 : window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)
                                          : nullptr;
        if ((drawn || gpu) && !renderer) {
            state.SkipWithError(gpu ? "no GPU renderer (no display?)" : "no software renderer");
            return;
        }
        std::optional<engine::FramePainter> painter;
        if (renderer) painter.emplace(renderer, surface);
        Tally steady, placing, making;
        long long framesWithAny = 0;
        int sinceOpen = 0, deadFor = 0, runs = 1, makingLeft = 0;
        bool stagePlaced = false; // the window open is a stage's
        for (int f = 0; f < kRunFrames; ++f, ++sinceOpen) {
            climb::Manager* m = run.manager();
            const engine::Entity* spawned = m ? m->spawned.get() : nullptr;
            const std::uint64_t madeBefore = eng.scene().objectsMade();
            eng.input().advance(!byKey && pressing(f), {540.0f, 1400.0f});
            if (byKey && pressing(f))
                eng.input().keys.insert("space");
            else
                eng.input().keys.erase("space");
            const long long before = allocations.load(std::memory_order_relaxed);
            tracing = trace && sinceOpen >= kFramesPerSecond && makingLeft == 0;
            if (tracing) (void)!write(STDERR_FILENO, "frame\n", 6);
            counted = true;
            eng.frame(1.0 / kFramesPerSecond);
            if (painter) {
                painter->paint(eng, kWidth, kHeight);
                SDL_RenderFlush(renderer);
            }
            counted = false;
            tracing = false;
            const long long made = allocations.load(std::memory_order_relaxed) - before;
            const bool sameScene = m && run.manager() == m;
            if (sameScene && eng.scene().objectsMade() != madeBefore) {
                // A stage placed in a window already open for other objects still counts as one.
                stagePlaced = (makingLeft > 0 && stagePlaced) || m->spawned.get() != spawned;
                makingLeft = kMakingFrames;
                if (trace) (void)!write(STDERR_FILENO, "made\n", 5); // the stacks above were a making's
            }
            const bool inWindow = makingLeft > 0;
            if (makingLeft > 0) --makingLeft;
            if (sinceOpen >= kFramesPerSecond) {
                (inWindow ? (stagePlaced ? placing : making) : steady).add(made);
                framesWithAny += (!inWindow && made > 0);
            }
            auto* b = eng.scene().findComponent<climb::ball>();
            if (b && !b->alive && ++deadFor >= kFramesPerSecond) {
                deadFor = 0;
                run.reopen();
                sinceOpen = -1;
                makingLeft = 0;
                ++runs;
            }
        }
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        state.counters["runs"] = runs;
        state.counters["frames_counted"] = static_cast<double>(steady.frames);
        state.counters["allocs"] = static_cast<double>(steady.allocs);
        state.counters["allocs_per_frame"] = steady.perFrame();
        state.counters["frames_allocating"] = static_cast<double>(framesWithAny);
        state.counters["placing_frames"] = static_cast<double>(placing.frames);
        state.counters["allocs_per_placing"] = placing.perFrame();
        state.counters["making_frames"] = static_cast<double>(making.frames);
        state.counters["allocs_per_making"] = making.perFrame();
    }
}
BENCHMARK(BM_VolcanoAllocationsPerFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

// Every call to the C heap counts, as heaptrack counts them: C++'s new comes here too, and so do
// Box2D's and SDL's own allocations.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t bytes) {
    count();
    return __libc_malloc(bytes);
}
void* calloc(std::size_t n, std::size_t bytes) {
    count();
    return __libc_calloc(n, bytes);
}
void* realloc(void* p, std::size_t bytes) {
    count();
    return __libc_realloc(p, bytes);
}
void* memalign(std::size_t alignment, std::size_t bytes) {
    count();
    return __libc_memalign(alignment, bytes);
}
void* aligned_alloc(std::size_t alignment, std::size_t bytes) {
    count();
    return __libc_memalign(alignment, bytes);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t bytes) {
    count();
    void* p = __libc_memalign(alignment, bytes);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}

BENCHMARK_MAIN();
