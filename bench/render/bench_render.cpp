// Drawing one Volcano frame through the software renderer (a phone with no GPU): six stages, the
// backdrop, the lava, the ball's trail, 300 live particles and the HUD, at 540 x 960 and
// 1080 x 1920, into an ARGB8888 surface and into the RGB888 one an X11 window has. Reported: the
// mean, the median and the 99th percentile of a frame, in milliseconds. Goal: the 99th percentile
// under 4 ms at 1080 x 1920.
// BM_DirectAgainstSdl draws the same frame in turns of 20 frames three ways: straight into the surface (the
// game's way), through SDL with the other shortcuts (prepared copies, own triangle fill), and
// all through SDL's software renderer as it comes. It reports each and the ratios of the last two
// to the first (goal: direct drawing at least 4 times faster than SDL's own at the 99th
// percentile), and how many pixels of the direct picture differ from the others (should be none
// from the second; SDL's own picture differs where its tinted scaled copies round differently).

#include "climb/ball.h"
#include "climb/manager.h"
#include "core/random.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"
#include "engine/render/frame_painter.h"
#include "engine/render/screenshot.h"
#include "volcano.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A run in mid-flight: fired off the first thruster, six stages placed, 300 sparks in view.
void midFlight(bench::Volcano& run) {
    engine::Engine& eng = run.engine();
    for (int f = 1; f <= 75; ++f) {
        eng.input().advance(false, {});
        if (f >= 60 && f < 64)
            eng.input().keys.insert("space");
        else
            eng.input().keys.erase("space");
        eng.frame(1.0 / 60.0);
    }
    if (climb::Manager* m = run.manager())
        while (m->loaded.size() < 6)
            m->nextstage();
    auto* b = eng.scene().findComponent<climb::ball>();
    const core::Vec3 at = b ? b->entity().transform().position() : core::Vec3{};
    engine::Entity& fx = eng.scene().createEntity("Sparks");
    fx.transform().setPosition(at);
    auto& sparks = fx.addComponent<engine::ParticleSystem>();
    sparks.maxParticles = 300;
    sparks.sprite = engine::Resources::sprite("Effects/spark");
    sparks.sortingOrder = 9;
    std::vector<engine::Particle> ps(300);
    core::Random random(5);
    for (auto& p : ps) {
        p.position = {at.x + random.range(-5.0f, 5.0f), at.y + random.range(-8.0f, 8.0f), 0};
        p.startLifetime = 2.0f;
        p.remainingLifetime = random.range(0.2f, 2.0f);
        p.startSize = random.range(0.1f, 0.35f);
        p.startColor = core::Color::hex(0xffb627);
    }
    sparks.setParticles(ps, 300);
}

// The surface formats of the benchmarks' third argument.
constexpr Uint32 kFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

struct Spread {
    double mean, p50, p99;
};
Spread spreadOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    return {mean, times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)]};
}

void BM_DrawVolcanoFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const Uint32 format = kFormats[state.range(2)];
    state.SetLabel(SDL_GetPixelFormatName(format));
    bench::Volcano run;
    midFlight(run);
    engine::Entity* fx = run.engine().scene().find("Sparks");
    auto* sparks = fx ? fx->getComponent<engine::ParticleSystem>() : nullptr;
    // A window's surface: what the software renderer draws into on a device with no GPU.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::FramePainter painter(renderer, surface);
    // Textures are made on first use and the copies prepared at their drawn size by the second
    // frame (as in the game's first frames); what is timed is the steady frame after that.
    for (int warm = 0; warm < 3; ++warm) {
        painter.paint(run.engine(), w, h);
        SDL_RenderFlush(renderer);
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        painter.paint(run.engine(), w, h);
        SDL_RenderFlush(renderer);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    // BENCH_RENDER_PICTURES=folder keeps the last frame drawn, to compare pictures between builds.
    if (const char* dir = std::getenv("BENCH_RENDER_PICTURES")) {
        const std::string file =
            std::string(dir) + "/volcano_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        IMG_SavePNG(surface, file.c_str());
    }
    const Spread t = spreadOf(times);
    state.counters["mean_ms"] = t.mean;
    state.counters["p50_ms"] = t.p50; // the typical frame, beside the rare slow one
    state.counters["p99_ms"] = t.p99;
    state.counters["particles"] = sparks ? sparks->particleCount() : 0;
    state.counters["stages"] = run.manager() ? static_cast<double>(run.manager()->loaded.size()) : 0.0;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawVolcanoFrame)
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_DirectAgainstSdl(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const Uint32 format = kFormats[state.range(2)];
    state.SetLabel(SDL_GetPixelFormatName(format));
    bench::Volcano run;
    midFlight(run);
    struct Way {
        SDL_Surface* surface;
        SDL_Renderer* renderer;
        std::optional<engine::FramePainter> painter;
        std::vector<double> times;
    };
    Way ways[3]; // direct, through SDL with the shortcuts, SDL's own
    for (int i = 0; i < 3; ++i) {
        ways[i].surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        ways[i].renderer = SDL_CreateSoftwareRenderer(ways[i].surface);
        if (!ways[i].renderer) {
            state.SkipWithError("no software renderer");
            return;
        }
        ways[i].painter.emplace(ways[i].renderer, i == 0 ? ways[i].surface : nullptr,
                                i == 2 ? engine::SoftwareDrawing::SdlOnly
                                       : engine::SoftwareDrawing::Shortcuts);
    }
    auto paint = [&](Way& way) {
        const auto t0 = Clock::now();
        way.painter->paint(run.engine(), w, h);
        SDL_RenderFlush(way.renderer);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    for (int warm = 0; warm < 3; ++warm)
        for (Way& way : ways)
            paint(way);
    // In turns of a few frames each, so that the machine's load falls on all alike. A turn's first
    // frame finds the cache full of another way's pictures, which never happens in a game: it
    // is drawn but not timed.
    constexpr int kTurn = 20;
    for (auto _ : state)
        for (Way& way : ways) {
            paint(way);
            for (int i = 1; i < kTurn; ++i)
                way.times.push_back(paint(way));
        }
    auto differing = [&](const Way& other) {
        std::int64_t n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += !(engine::pixelAt(ways[0].surface, x, y) == engine::pixelAt(other.surface, x, y));
        return static_cast<double>(n);
    };
    const Spread direct = spreadOf(ways[0].times), shortcuts = spreadOf(ways[1].times),
                 sdl = spreadOf(ways[2].times);
    state.counters["direct_p99_ms"] = direct.p99;
    state.counters["shortcuts_p99_ms"] = shortcuts.p99;
    state.counters["sdl_p99_ms"] = sdl.p99;
    state.counters["shortcuts_ratio_p99"] = shortcuts.p99 / direct.p99;
    state.counters["sdl_ratio_mean"] = sdl.mean / direct.mean;
    state.counters["sdl_ratio_p99"] = sdl.p99 / direct.p99;
    state.counters["differing_shortcuts"] = differing(ways[1]);
    state.counters["differing_sdl"] = differing(ways[2]);
    for (Way& way : ways) {
        way.painter.reset();
        SDL_DestroyRenderer(way.renderer);
        SDL_FreeSurface(way.surface);
    }
}
BENCHMARK(BM_DirectAgainstSdl)
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
