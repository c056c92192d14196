#include "app/window.h"

#include "app/calm_menu.h"
#include "app/frame_clock.h"
#include "app/input_source.h"
#include "app/pointer_tracker.h"
#include "app/replay_session.h"
#include "app/run_desk.h"
#include "app/still_picture.h"
#include "climb/focus.h"
#include "core/log.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/frame_pacing.h"
#include "engine/render/frame_painter.h"
#include "engine/render/look_signature.h"
#include "engine/render/warm_up.h"
#include "platform/services.h"
#include "state/savesystem.h"

#ifdef __EMSCRIPTEN__
#include "app/web_page.h"
#endif

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace app {

namespace {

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
#ifdef __EMSCRIPTEN__
        // The page's animation frames pace the browser; vertical sync stays on there.
        paced_ = web::paceFrames(engine::FramePacing::frameSeconds(display > 0 ? display : 60), paced_);
#else
        const bool want = engine::FramePacing::vSyncCount() > 0;
        if (want != vsyncAsked_) {
            vsyncAsked_ = want;
            vsyncOn_ = SDL_RenderSetVSync(renderer_, want ? 1 : 0) == 0 && want;
        }
#endif
        display_ = display;
    }

    // Sleeps until the next game frame is due: a picture before then would show nothing new (a
    // display faster than 60 pictures a second, or a present that does not wait for the display).
    void untilFrame(double seconds) {
        SDL_Delay(static_cast<Uint32>(std::ceil(std::max(seconds, 0.001) * 1000.0)));
    }

    // Sleeps until an event arrives or `ms` have passed; the next moving frame begins afresh.
    void idle(int ms) {
        SDL_WaitEventTimeout(nullptr, ms);
        deadline_ = 0.0;
    }

    // Sleeps to the next picture's deadline; `presented` says this picture was shown.
    void afterPresent(Uint64 frequency, bool presented) {
        double frame = engine::FramePacing::frameSeconds(display_);
        // With vertical sync the present already waited for one refresh (a picture left out did not).
        if (vsyncOn_ && presented) frame -= frame / engine::FramePacing::vSyncCount();
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency);
        double next = deadline_ + frame;
        // Late, or just started or sped up: begin afresh from now without waiting.
        if (next < now || next > now + frame) next = now;
        deadline_ = next;
        if (next - now > 0.0005) SDL_Delay(static_cast<Uint32>((next - now) * 1000.0));
    }

private:
    // Each build uses some of these: the browser paces by animation frames, the desktop by vsync.
    [[maybe_unused]] SDL_Renderer* renderer_;
    [[maybe_unused]] bool vsyncAsked_ =
        true; // the renderer is made with vertical sync; the first frame may turn it off
    bool vsyncOn_ = true;
    int display_ = 0;
    double deadline_ = 0.0;
    [[maybe_unused]] int paced_ = 0; // the browser's animation frames per frame, 0 until first set
};

// Leaving the game (another window, the app or the browser tab sent to the background) pauses a run.
bool leftGame(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return true;
#ifdef __EMSCRIPTEN__
    // A hidden page; SDL also says "hidden" once while the window starts, with the page in view.
    if (e.window.event == SDL_WINDOWEVENT_HIDDEN) return web::pageHidden();
#endif
    return false;
}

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

// One window's frames: everything a frame needs lives here, so the browser's main loop (which
// calls back once per animation frame) and the desktop's while loop share the same step.
class WindowLoop {
public:
    WindowLoop(engine::Engine& engine, const Options& o, platform::Services& services, const bool& stop,
               const std::optional<InputScript>& script, RunDesk* desk, ReplaySession* replay)
        : engine_(engine), options_(o), services_(services), stop_(stop), desk_(desk), replay_(replay),
          dataDir_(services.device->dataDirectory()),
          input_(script ? InputSource(*script) : InputSource(pointer_)) {}

    // Opens the window and the renderer; false (and a line on stderr) when there is none.
    bool open() {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr,
                         "lavaclimb: no display to open a window on (%s); run with --headless --frames N "
                         "[--screenshot FILE.png]\n",
                         SDL_GetError());
            return false;
        }
        // With no display SDL falls back to drawing nowhere; unless that was asked for, say so.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            std::fprintf(stderr, "lavaclimb: no display to open a window on; run with --headless --frames N "
                                 "[--screenshot FILE.png]\n");
            return false;
        }
        // A pad is optional: without the subsystem the menus are still reached by keyboard.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            core::log::info(std::string("No game controllers: ") + SDL_GetError());
        sdl_.window =
            SDL_CreateWindow("Lava Climb", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!sdl_.window) {
            std::fprintf(stderr, "lavaclimb: cannot open a window (%s); run with --headless --frames N\n",
                         SDL_GetError());
            return false;
        }
        sdl_.renderer =
            SDL_CreateRenderer(sdl_.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl_.renderer) sdl_.renderer = SDL_CreateRenderer(sdl_.window, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl_.renderer) {
            std::fprintf(stderr, "lavaclimb: cannot draw in a window (%s); run with --headless --frames N\n",
                         SDL_GetError());
            return false;
        }
        {
            const Uint64 from = SDL_GetPerformanceCounter();
            if (const int kinds = engine::warmUpRenderer(sdl_.renderer); kinds > 0) {
                const double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - from) /
                                  static_cast<double>(SDL_GetPerformanceFrequency());
                core::log::info("Renderer ready: " + std::to_string(kinds) + " picture formats in " +
                                std::to_string(static_cast<int>(ms)) + " ms");
            }
        }
        // Sound is welcome but not needed: without a device the game plays silent.
        engine::Audio::openDevice();
        pacer_.emplace(sdl_.renderer);
        painter_.emplace(sdl_.renderer);
        display_ = displayRate(sdl_.window);
        freq_ = SDL_GetPerformanceFrequency();
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    // Runs one frame; false once the window closed, the game asked to quit or --frames N have run.
    bool step() {
        if (stop_) return false;
        const Uint64 began = SDL_GetPerformanceCounter();
        // A replay plays instead of the game: the best run watched from the menus, or --replay.
        ReplaySession* watch = replay_ ? replay_ : desk_ ? desk_->watching() : nullptr;
        followPacing();
        measureWindow();
        const Events events = readEvents(watch);
        if (events.quit) return false;
        const int due = tick();
        pressed_ = false;
        acted_ = false;
        engine::Engine* shown = watch ? playReplay(*watch, due) : playGame(due);
        if (!shown) return false;
        [[maybe_unused]] const bool painted = paintIfChanged(*shown, due); // the browser paces itself
        if (events.screenshot) saveScreenshot(*shown);
        report(*shown, began);
        if (options_.frames && frames_ >= *options_.frames) return false;
            // The browser paces its animation frames itself; waiting here would only block the page.
#ifndef __EMSCRIPTEN__
        // A still picture sleeps until an event comes or a while has passed; a moving one keeps to
        // the player's frame rate (a calm menu's picture left out included), and a picture that got
        // no game frame waits for the next one.
        if (picture_.still())
            pacer_->idle(StillPicture::kIdleMilliseconds);
        else if (!painted && due == 0)
            pacer_->untilFrame(clock_.secondsToNext());
        else
            pacer_->afterPresent(freq_, painted);
#endif
        return true;
    }

    // After the last frame: the --screenshot picture. Returns the exit code.
    int finish() {
        if (options_.screenshot.empty()) return 0;
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(sdl_.renderer, &pw, &ph);
        std::string error;
        engine::Engine& last = replay_ ? replay_->engine() : engine_;
        if (!engine::writeScreenshot(last, options_.screenshot, pw, ph, error)) {
            std::fprintf(stderr, "lavaclimb: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }

private:
    struct Events {
        bool quit = false;
        bool screenshot = false; // F12 was pressed
    };

    // The game sets the frame rate and vertical sync through its device services.
    void followPacing() {
        engine::FramePacing::setTargetFrameRate(services_.device->targetFrameRate());
        engine::FramePacing::setVSyncCount(services_.device->vSyncCount());
    }

    // The window's size and its pixels (more of them on a high-DPI screen).
    void measureWindow() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(sdl_.window, &ww, &wh);
        SDL_GetRendererOutputSize(sdl_.renderer, &pixels_.w, &pixels_.h);
        pointer_.setSizes({static_cast<float>(ww), static_cast<float>(wh)},
                          {static_cast<float>(pixels_.w), static_cast<float>(pixels_.h)});
    }

    // Every event since the last frame. Leaving the game pauses a run and ends a watched replay,
    // so nothing moves while the player is away; `watch` is then none.
    Events readEvents(ReplaySession*& watch) {
        Events out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                out.quit = true;
                return out;
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MOVED)
                display_ = displayRate(sdl_.window);
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                picture_.invalidate();
            if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
                painter_->forgetPictures();
                picture_.invalidate();
            }
            if (leftGame(e) && !replay_) {
                if (watch) desk_->stopWatching();
                watch = nullptr;
                climb::pauseOnFocusLost(engine_);
                // The system may close a game it has sent away without a word: its saves go to disk now.
                lc::Savesystem::flush();
            }
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
                if (e.key.keysym.sym == SDLK_F12) out.screenshot = true;
            }
            pointer_.handle(e);
        }
        return out;
    }

    void toggleFullscreen() {
        const bool full = (SDL_GetWindowFlags(sdl_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (!full) SDL_GetWindowSize(sdl_.window, &windowed_.w, &windowed_.h);
        SDL_SetWindowFullscreen(sdl_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Back from full screen, some window systems give the window its old size without telling
        // SDL, which then goes on drawing at the full screen's size: ask for the old size outright.
        if (full && windowed_.w > 0 && windowed_.h > 0)
            SDL_SetWindowSize(sdl_.window, windowed_.w, windowed_.h);
    }

    // The wall time since the last picture, as whole game frames of 1/60 s (none when the display
    // runs faster than the game); the pacer learns the display's rate for this picture.
    int tick() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const int due = clock_.advance(static_cast<double>(now - last_) / static_cast<double>(freq_));
        last_ = now;
        pacer_->beforeFrame(display_);
        return due;
    }

    bool framesDone() const {
        return options_.frames && frames_ >= *options_.frames;
    }

    // The replay's frames due for this picture; the engine to show, or none once --replay has
    // played to its end.
    engine::Engine* playReplay(ReplaySession& watch, int due) {
        // The player's controls are off while a replay plays; only leaving it is heard.
        engine::InputState& mine = watchInput_; // kept, so a press is seen once
        pointer_.endFrame(mine);
        const bool leave = mine.keyHeld("escape") || mine.keyHeld("pause");
        watchControls(watch, mine);
        const bool left = !replay_ && leave && !leaveHeld_;
        leaveHeld_ = leave;
        if (left) {
            desk_->stopWatching();
            return &engine_;
        }
        for (int i = 0; i < due && !framesDone(); ++i) {
            const long long before = watch.frame();
            if (watch.play()) {
                frames_ += watch.frame() - before; // at its speed, with time on a menu skipped
            } else if (replay_) {
                return nullptr;
            } else {
                desk_->stopWatching();
                return &engine_;
            }
        }
        return &watch.engine();
    }

    // The watcher's controls: a tap steps through 1x, 2x, 4x and paused; space pauses and plays on;
    // the keys 1, 2 and 4 pick a speed.
    void watchControls(ReplaySession& watch, const engine::InputState& mine) {
        auto went = [&](const char* k) { return mine.keyHeld(k) && !watchKeys_.count(k); };
        if (mine.pointerDown) watch.nextSpeed();
        if (went("space")) watch.setSpeed(watch.speed() == 0 ? 1 : 0);
        for (auto [key, speed] : {std::pair{"1", 1}, std::pair{"2", 2}, std::pair{"4", 4}})
            if (went(key)) watch.setSpeed(speed);
        watchKeys_ = mine.keys;
    }

    // The game's frames due for this picture, their input from the player's devices or the script.
    engine::Engine* playGame(int due) {
        constexpr double kFrame = FrameClock::kFrameSeconds;
        for (int i = 0; i < due; ++i) {
            services_.pump(static_cast<std::uint64_t>(frames_ + 1));
            engine::InputState& input = engine_.input();
            input.screen = {static_cast<float>(pixels_.w), static_cast<float>(pixels_.h)};
            const core::Vec2 pointerBefore = input.pointer;
            input_.feed(frames_ + 1, input, kFrame);
            acted_ = acted_ || CalmMenu::acting(input, pointerBefore);
            leaveHeld_ = input.keyHeld("escape") || input.keyHeld("pause");
            pressed_ = pressed_ || input.pointerDown;
            if (desk_) desk_->beforeFrame(engine_, kFrame);
            engine_.frame(kFrame);
            if (desk_) desk_->afterFrame(engine_);
            ++frames_;
            // The game asked to quit, to watch the best run, or --frames N have run.
            if (stop_ || (desk_ && desk_->watching()) || framesDone()) break;
        }
        return &engine_;
    }

    // Draws the frame unless it shows what the window already shows (the look covers the drawable's
    // size too) or it is a calm menu's picture left for the next one; whether it drew.
    bool paintIfChanged(engine::Engine& shown, int due) {
        const engine::LookParts parts = engine::lookParts(shown, pixels_.w, pixels_.h);
        const std::uint64_t look = parts.whole();
        const double now = secondsSince(0);
        if (!picture_.needsPaint(look, now)) {
            picture_.skipped(due);
            return false;
        }
        // Only a picture that got a game frame counts: one between game frames shows nothing new,
        // and leaves a picture held back held.
        if (due == 0 && calm_.holding()) return false;
        if (due > 0 && !calm_.drawNow(parts, shown.scene().calm(), acted_, &shown.scene(), now)) {
            picture_.heldBack();
            return false;
        }
        paint(shown);
        picture_.painted(look, now);
        return true;
    }

    void paint(engine::Engine& shown) {
        // Without a GPU the software renderer draws into the window's surface; the painter then
        // writes most pixels straight into it (the surface is made anew after a resize).
        if (painter_->software()) painter_->setTarget(SDL_GetWindowSurface(sdl_.window));
        painter_->paint(shown, pixels_.w, pixels_.h);
        SDL_RenderPresent(sdl_.renderer);
    }

    // F12: a picture of the frame in the data directory's screenshots folder.
    void saveScreenshot(engine::Engine& shown) {
        std::string error;
        auto file = screenshotName(dataDir_);
        if (engine::writeScreenshot(shown, file, pixels_.w, pixels_.h, error))
            core::log::info("Screenshot saved to " + file.string());
        else
            core::log::error(error);
    }

    void report([[maybe_unused]] engine::Engine& shown, [[maybe_unused]] Uint64 began) {
#ifdef __EMSCRIPTEN__
        web::reportFrame(shown, frames_, ++pictures_, secondsSince(began) * 1000.0, pressed_);
#endif
    }

    double secondsSince(Uint64 t) const {
        return static_cast<double>(SDL_GetPerformanceCounter() - t) / static_cast<double>(freq_);
    }

    engine::Engine& engine_;
    const Options& options_;
    platform::Services& services_;
    const bool& stop_;
    RunDesk* desk_;
    ReplaySession* replay_;
    bool leaveHeld_ = false;        // Escape or start held last frame, so holding it ends one watch only
    engine::InputState watchInput_; // the watcher's devices while a run plays back
    engine::KeySet watchKeys_; // their keys last frame
    struct {
        int w = 0, h = 0;
    } windowed_; // the window's size before it went full screen
    const std::filesystem::path dataDir_;
    Sdl sdl_;
    std::optional<Pacer> pacer_;
    std::optional<engine::FramePainter> painter_;
    PointerTracker pointer_;
    InputSource input_; // the script when there is one, else the player's devices
    struct {
        int w = 0, h = 0;
    } pixels_; // the window's drawable size
    int display_ = 0;
    Uint64 freq_ = 1;
    Uint64 last_ = 0;
    long long frames_ = 0;
    FrameClock clock_;
    StillPicture picture_;
    CalmMenu calm_;
    bool acted_ = false;                      // the player did something in this picture's frames
    bool pressed_ = false;                    // the pointer went down in one of this picture's frames
    [[maybe_unused]] long long pictures_ = 0; // pictures shown (the browser's reports count them)
};

} // namespace

int runWindow(engine::Engine& engine, const Options& o, platform::Services& services, const bool& stop,
              const std::optional<InputScript>& script, RunDesk* desk, ReplaySession* replay) {
    auto loop = std::make_unique<WindowLoop>(engine, o, services, stop, script, desk, replay);
    if (!loop->open()) return 1;
#ifdef __EMSCRIPTEN__
    // The page's animation frames drive the loop from here on; this call does not return.
    web::runForever([l = std::shared_ptr<WindowLoop>(std::move(loop))] { return l->step(); });
#else
    while (loop->step()) {
    }
    return loop->finish();
#endif
}

} // namespace app
