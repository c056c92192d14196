#include "app/game_setup.h"
#include "app/headless.h"
#include "app/identity.h"
#include "app/options.h"
#include "app/replay_session.h"
#include "app/run_desk.h"
#include "app/run_file.h"
#include "app/top_runs.h"
#include "app/verify.h"
#include "app/window.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/load_error.h"
#include "engine/render/frame_painter.h"
#include "engine/resources.h"
#include "platform/data_lock.h"
#include "platform/remote_game_services.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <unistd.h>

#ifndef LC_CONTENT_DIR
#define LC_CONTENT_DIR "content"
#endif
#ifndef LC_ASSETS_DIR
#define LC_ASSETS_DIR "assets"
#endif

namespace {

// The content folder: --content-dir, else the installed one beside the program
// (<prefix>/bin/lavaclimb finds <prefix>/share/lavaclimb/content), else the source tree's.
std::filesystem::path installedData() {
#ifndef __EMSCRIPTEN__
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path share = std::filesystem::path(base) / ".." / "share" / "lavaclimb";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(share / "content", ec)) return share.lexically_normal();
    }
#endif
    return {};
}

std::filesystem::path contentDir(const app::Options& o, const std::filesystem::path& installed) {
    if (!o.contentDir.empty()) return o.contentDir;
    if (!installed.empty()) return installed / "content";
    return LC_CONTENT_DIR;
}

std::filesystem::path assetsDir(const std::filesystem::path& installed) {
    if (!installed.empty()) return installed / "assets";
    return LC_ASSETS_DIR;
}

// --replay: plays the run file, headless or in a window, in an engine of its own. Exit 2 for a file
// that cannot be played here.
int replay(const app::Options& o, const std::filesystem::path& content) {
    std::string error;
    auto run = app::RunFile::load(o.replay, error);
    if (run && !run->matches(app::simulationIdentity(), app::contentIdentity(content), error))
        error = o.replay + ": " + error;
    if (!run || !error.empty()) {
        std::fprintf(stderr, "lavaclimb: %s\n", error.c_str());
        return 2;
    }
    try {
        app::ReplaySession session(*run, content, !o.headless);
        std::string line;
        if (!o.headless) {
            const bool never = false;
            if (int code = app::runWindow(session.engine(), o, session.services(), never, std::nullopt,
                                          nullptr, &session);
                code != 0)
                return code;
            line = app::summarize(session.engine(), session.frame()).line;
        } else {
            line = app::runReplay(session, o.frames).line;
        }
        std::printf("%s\n", line.c_str());
        // A replay that ends elsewhere than its recording shows the game did not play the same.
        if (!run->summary.empty() && !o.frames && line != run->summary) {
            std::fprintf(stderr, "lavaclimb: the replay ended differently from the recording (%s)\n",
                         run->summary.c_str());
            return 1;
        }
        if (!o.screenshot.empty() &&
            !engine::writeScreenshot(session.engine(), o.screenshot, o.width, o.height, error)) {
            std::fprintf(stderr, "lavaclimb: %s\n", error.c_str());
            return 1;
        }
        return 0;
    } catch (const engine::LoadError& e) {
        std::fprintf(stderr, "lavaclimb: %s\n", e.what());
        return 2;
    }
}

// --verify: proves each run file by replaying it headless. Exit 2 when any is refused.
int verify(const app::Options& o, const std::filesystem::path& content) {
    // What the replayed game logs is not the verdict: quiet unless asked for.
    if (!o.logLevelGiven) core::log::setLevel(core::LogLevel::Off);
    std::FILE* trace = nullptr;
    // A FIFO or a device at the path is not a trace file to write (a FIFO would hold the open).
    std::error_code ec;
    if (!o.trace.empty() && std::filesystem::exists(o.trace, ec) &&
        !std::filesystem::is_regular_file(o.trace, ec)) {
        std::fprintf(stderr, "lavaclimb: cannot write %s: not a regular file\n", o.trace.c_str());
        return 1;
    }
    if (!o.trace.empty() && !(trace = std::fopen(o.trace.c_str(), "w"))) {
        std::fprintf(stderr, "lavaclimb: cannot write %s\n", o.trace.c_str());
        return 1;
    }
    int code = 0;
    for (const std::string& file : o.verify) {
        const app::Verdict v = app::verifyRun(file, content, trace);
        if (v.proven) {
            std::printf("verified %s %s\n", file.c_str(), v.line.c_str());
        } else {
            std::fprintf(stderr, "lavaclimb: %s: refused: %s\n", file.c_str(), v.line.c_str());
            code = 2;
        }
    }
    if (trace && std::fclose(trace) != 0) {
        std::fprintf(stderr, "lavaclimb: cannot write %s\n", o.trace.c_str());
        return code ? code : 1;
    }
    return code;
}

// The scene every launch opens, as a player's does.
constexpr const char* kBootScene = "Boot";

// Everything one launch plays with. In a browser the page's animation frames go on after run()
// has handed over to them, so there it is made on the heap and kept for the page's life (nothing
// left on the stack would be safe from them); elsewhere it lives in run().
struct Launch {
    explicit Launch(const app::Options& options) : o(options) {}
    const app::Options o;
    std::optional<app::InputScript> script;
    std::optional<platform::DataLock> lock; // held for the launch's whole life
    std::optional<app::RunDesk> desk;       // goes after the game it records
    std::optional<app::TopRuns> topRuns;    // the boards' runs to watch, played by the desk
    std::optional<app::GameSetup> game;     // made once the input script has been read
};

int run(const app::Options& options, bool& restart) {
    core::LogLevel level{};
    core::log::parseLevel(options.logLevel, level);
    core::log::setLevel(level);

#ifdef __EMSCRIPTEN__
    // Freed when the launch ends here (headless, a replay or a verification: a page may run
    // several); kept once the page's animation frames take it over.
    auto owned = std::make_unique<Launch>(options);
    Launch& launch = *owned;
#else
    Launch launch(options);
#endif
    const app::Options& o = launch.o;
    const std::filesystem::path installed = installedData();
    engine::Resources::setRoot(assetsDir(installed));
    if (!o.replay.empty()) return replay(o, contentDir(o, installed));
    if (!o.verify.empty()) return verify(o, contentDir(o, installed));
    std::optional<app::InputScript>& script = launch.script;
    if (!o.input.empty()) {
        std::string error;
        script = app::InputScript::load(o.input, error);
        if (!script) {
            std::fprintf(stderr, "lavaclimb: %s\n", error.c_str());
            return 2;
        }
    }

    try {
        // The services' data directory (--data-dir, else SDL's per-user folder) holds the save files.
        app::GameRecipe recipe;
        recipe.options = o;
        recipe.contentDir = contentDir(o, installed);
        recipe.savesInBackground = true;
        app::GameSetup& game = launch.game.emplace(recipe);
#ifndef __EMSCRIPTEN__
        // A second game on the same records would save over this one's progress.
        if (!launch.lock.emplace(game.dataDir()).held()) {
            std::fprintf(stderr, "lavaclimb: %s\n", launch.lock->error().c_str());
            return 2;
        }
#endif
        app::PlatformSetup& platform = game.platform();
        app::RunDesk& desk = launch.desk.emplace(o, game.dataDir(), recipe.contentDir, game.comforts());
        engine::Engine& engine = game.engine();
        desk.attach(engine);
        // An online board counts a score only with its run: the desk supplies the best one.
        // It also plays the runs of the boards' top ten, fetched when the leaderboard screen asks.
        if (platform::RemoteGameServices* online = platform.online()) {
            online->setScoreRuns(&desk);
            engine.services().provide<platform::BoardRuns>(launch.topRuns.emplace(*online, desk));
            // A refused score is told on the leaderboard and game-over screens.
            engine.services().provide<platform::ScoreVerdicts>(*online);
        }
        engine.openScene(o.scene.empty() ? kBootScene : o.scene);
        if (!o.headless) {
            const bool& stop = platform.quitRequested();
#ifdef __EMSCRIPTEN__
            static_cast<void>(owned.release()); // the page keeps it for its life
#endif
            int code = app::runWindow(engine, o, platform.services(), stop, script, &desk);
            restart = platform.restartRequested();
            bool failed = false;
            // A recorded window run says how it ended, as a headless one does, to compare replays with.
            if (const std::string line = desk.finish(engine, failed); !line.empty())
                std::printf("%s\n", line.c_str());
            return code != 0 ? code : failed ? 1 : 0;
        }
        engine.input().screen = {static_cast<float>(o.width), static_cast<float>(o.height)};
        // Online, the frames keep to the clock: the server answers in its time, not the loop's.
        app::RunResult r = app::runHeadless(engine, *o.frames, script, &platform.services(),
                                            &platform.quitRequested(), &desk, !o.services.empty());
        std::printf("%s\n", r.line.c_str());
        if (!o.screenshot.empty()) {
            // What the screen shows: the best run when it is being watched.
            app::ReplaySession* watch = desk.watching();
            std::string shotError;
            if (!engine::writeScreenshot(watch ? watch->engine() : engine, o.screenshot, o.width, o.height,
                                         shotError)) {
                std::fprintf(stderr, "lavaclimb: %s\n", shotError.c_str());
                return 1;
            }
        }
        bool failed = false;
        desk.finish(engine, failed);
        return failed ? 1 : 0;
    } catch (const engine::LoadError& e) {
        std::fprintf(stderr, "lavaclimb: %s\n", e.what());
        return 2;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "lavaclimb: %s\n%s", error.c_str(), app::usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::usage());
        return 0;
    }
    bool restart = false;
    int code = run(*options, restart);
    if (restart) {
        // Installing an update starts the game again with the same command line.
        std::fflush(nullptr);
        execv("/proc/self/exe", argv);
        std::fprintf(stderr, "lavaclimb: could not start again after the update\n");
    }
    return code;
}
