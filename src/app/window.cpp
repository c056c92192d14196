#include "app/window.h"

#include "app/pointer_tracker.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/render/frame_painter.h"
#include "platform/services.h"

#include <SDL.h>
#include <cstdio>
#include <ctime>
#include <string>

namespace app {

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kDefaultFrameRate = 60;

std::filesystem::path screenshotName(const std::filesystem::path& dataDir) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path dir = dataDir / "screenshots";
    for (int i = 0;; ++i) {
        char name[96];
        if (i == 0)
            std::snprintf(name, sizeof name, "lavaclimb-%s.png", stamp);
        else
            std::snprintf(name, sizeof name, "lavaclimb-%s-%d.png", stamp, i);
        std::error_code ec;
        if (!std::filesystem::exists(dir / name, ec)) return dir / name;
    }
}

struct Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Sdl() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

} // namespace

int runWindow(engine::Engine& engine, const Options& o, platform::Services& services, const bool& stop) {
    const std::filesystem::path dataDir = services.device->dataDirectory();
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr,
                     "lavaclimb: no display to open a window on (%s); run with --headless --frames N "
                     "[--screenshot FILE.png]\n",
                     SDL_GetError());
        return 1;
    }
    // With no display SDL falls back to drawing nowhere; unless that was asked for, say so.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::fprintf(stderr, "lavaclimb: no display to open a window on; run with --headless --frames N "
                             "[--screenshot FILE.png]\n");
        return 1;
    }
    Sdl sdl;
    sdl.window = SDL_CreateWindow("Lava Climb", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                  kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        std::fprintf(stderr, "lavaclimb: cannot open a window (%s); run with --headless --frames N\n",
                     SDL_GetError());
        return 1;
    }
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) {
        std::fprintf(stderr, "lavaclimb: cannot draw in a window (%s); run with --headless --frames N\n",
                     SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl.renderer, &info);
    bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    int vsyncCount = -1; // not yet applied

    engine::FramePainter painter(sdl.renderer);
    PointerTracker pointer;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    long long frames = 0;
    bool running = true;
    while (running && !stop) {
        services.pump(static_cast<std::uint64_t>(frames + 1));
        // A vertical-sync count of 0 lets the target frame rate pace the loop.
        if (services.device->vSyncCount() != vsyncCount) {
            vsyncCount = services.device->vSyncCount();
            vsync = SDL_RenderSetVSync(sdl.renderer, vsyncCount > 0 ? 1 : 0) == 0 && vsyncCount > 0;
        }
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(sdl.window, &ww, &wh);
        SDL_GetRendererOutputSize(sdl.renderer, &pw, &ph);
        pointer.setSizes({static_cast<float>(ww), static_cast<float>(wh)},
                         {static_cast<float>(pw), static_cast<float>(ph)});
        bool shot = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (e.key.keysym.sym == SDLK_F11) {
                    bool full = (SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    SDL_SetWindowFullscreen(sdl.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                } else if (e.key.keysym.sym == SDLK_F12) {
                    shot = true;
                }
            }
            pointer.handle(e);
        }
        if (!running) break;

        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        pointer.endFrame(engine.input());
        engine.frame(dt);
        ++frames;

        painter.paint(engine, pw, ph);
        SDL_RenderPresent(sdl.renderer);
        if (shot) {
            std::string error;
            auto file = screenshotName(dataDir);
            if (engine::writeScreenshot(engine, file, pw, ph, error))
                core::log::info("Screenshot saved to " + file.string());
            else
                core::log::error(error);
        }
        if (o.frames && frames >= *o.frames) running = false;
        if (!vsync) {
            const int rate = services.device->targetFrameRate();
            const double target = 1.0 / (rate > 0 ? rate : kDefaultFrameRate);
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
    }
    if (!o.screenshot.empty()) {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(sdl.renderer, &pw, &ph);
        std::string error;
        if (!engine::writeScreenshot(engine, o.screenshot, pw, ph, error)) {
            std::fprintf(stderr, "lavaclimb: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace app
