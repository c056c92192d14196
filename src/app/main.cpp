#include "app/game.h"
#include "app/headless.h"
#include "app/options.h"
#include "app/window.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/load_error.h"
#include "engine/registry.h"
#include "engine/render/frame_painter.h"
#include "engine/resources.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <iostream>

#ifndef LC_CONTENT_DIR
#define LC_CONTENT_DIR "content"
#endif
#ifndef LC_ASSETS_DIR
#define LC_ASSETS_DIR "assets"
#endif

namespace {

// Content beside the binary's source tree by default; --content-dir overrides.
std::filesystem::path contentDir(const app::Options& o) {
    if (!o.contentDir.empty()) return o.contentDir;
    return LC_CONTENT_DIR;
}

// Where screenshots and saves go: --data-dir, else SDL's per-user folder for the game.
std::filesystem::path dataDir(const app::Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    if (char* pref = SDL_GetPrefPath("LavaClimb", "LavaClimb")) {
        std::filesystem::path p = pref;
        SDL_free(pref);
        return p;
    }
    return ".";
}

int run(const app::Options& o) {
    core::LogLevel level{};
    core::log::parseLevel(o.logLevel, level);
    core::log::setLevel(level);

    std::optional<app::InputScript> script;
    if (!o.input.empty()) {
        std::string error;
        script = app::InputScript::load(o.input, error);
        if (!script) {
            std::fprintf(stderr, "lavaclimb: %s\n", error.c_str());
            return 2;
        }
    }

    engine::Resources::setRoot(LC_ASSETS_DIR);
    engine::Registry registry;
    app::registerAll(registry);
    engine::EngineConfig config;
    config.contentDir = contentDir(o);
    config.seed = o.seed;

    try {
        engine::Engine engine(registry, config);
        engine.openScene(o.scene.empty() ? "Demo" : o.scene);
        if (!o.headless) return app::runWindow(engine, o, dataDir(o));
        app::RunResult r = app::runHeadless(engine, *o.frames, script);
        std::printf("%s\n", r.line.c_str());
        if (!o.screenshot.empty()) {
            std::string shotError;
            if (!engine::writeScreenshot(engine, o.screenshot, 540, 960, shotError)) {
                std::fprintf(stderr, "lavaclimb: %s\n", shotError.c_str());
                return 1;
            }
        }
        return 0;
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
    return run(*options);
}
