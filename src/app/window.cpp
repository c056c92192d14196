#include "app/window.h"

#include "app/pointer_tracker.h"
#include "climb/focus.h"
#include "core/log.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/frame_pacing.h"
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

int displayRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Keeps frames to the pacing the game asked for: vertical sync when it is on and the renderer can
// do it, else sleeping to a steady deadline (one slow frame does not make the next ones rush).
class Pacer {
public:
    explicit Pacer(SDL_Renderer* r) : renderer_(r) {}

    void beforeFrame(int display) {
        const bool want = engine::FramePacing::vSyncCount() > 0;
        if (want != vsyncAsked_) {
            vsyncAsked_ = want;
            vsyncOn_ = SDL_RenderSetVSync(renderer_, want ? 1 : 0) == 0 && want;
        }
        display_ = display;
    }

    void afterPresent(Uint64 frequency) {
        double frame = engine::FramePacing::frameSeconds(display_);
        // With vertical sync the present already waited for one refresh.
        if (vsyncOn_) frame -= frame / engine::FramePacing::vSyncCount();
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency);
        double next = deadline_ + frame;
        // Late, or just started or sped up: begin afresh from now without waiting.
        if (next < now || next > now + frame) next = now;
        deadline_ = next;
        if (next - now > 0.0005) SDL_Delay(static_cast<Uint32>((next - now) * 1000.0));
    }

private:
    SDL_Renderer* renderer_;
    bool vsyncAsked_ = true; // the renderer is made with vertical sync; the first frame may turn it off
    bool vsyncOn_ = true;
    int display_ = 0;
    double deadline_ = 0.0;
};

struct Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Sdl() {
        engine::Audio::closeDevice();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

} // namespace

int runWindow(engine::Engine& engine, const Options& o, platform::Services& services, const bool& stop,
              const std::optional<InputScript>& script) {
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
    // Sound is welcome but not needed: without a device the game plays silent.
    engine::Audio::openDevice();
    Pacer pacer(sdl.renderer);
    int display = displayRate(sdl.window);

    engine::FramePainter painter(sdl.renderer);
    PointerTracker pointer;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    long long frames = 0;
    bool running = true;
    while (running && !stop) {
        services.pump(static_cast<std::uint64_t>(frames + 1));
        // The game sets the frame rate and vertical sync through its device services.
        engine::FramePacing::setTargetFrameRate(services.device->targetFrameRate());
        engine::FramePacing::setVSyncCount(services.device->vSyncCount());
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(sdl.window, &ww, &wh);
        SDL_GetRendererOutputSize(sdl.renderer, &pw, &ph);
        pointer.setSizes({static_cast<float>(ww), static_cast<float>(wh)},
                         {static_cast<float>(pw), static_cast<float>(ph)});
        bool shot = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MOVED)
                display = displayRate(sdl.window);
            // Leaving the game (another window, or the app sent to the background) pauses a run.
            if ((e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ||
                e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND)
                climb::pauseOnFocusLost(engine);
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
        pacer.beforeFrame(display);
        if (script) {
            // The script plays instead of the player (recorded checks of sound and pictures).
            const InputChange in = script->at(frames + 1);
            engine::InputState& input = engine.input();
            input.screen = {static_cast<float>(pw), static_cast<float>(ph)};
            // The script's canvas units to the window's pixels, as in a headless run.
            input.advance(in.pointer,
                          {in.at.x * input.screen.x / 1080.0f, in.at.y * input.screen.y / 1920.0f});
            input.keys.clear();
            if (in.space) input.keys.insert("space");
        } else {
            pointer.endFrame(engine.input());
        }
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
        pacer.afterPresent(freq);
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
