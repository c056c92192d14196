#include "app/run_desk.h"

#include "app/headless.h"
#include "app/identity.h"
#include "app/identity_cache.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/load_error.h"

#include <cstdio>
#include <system_error>

namespace app {

RunDesk::RunDesk(const Options& options, std::filesystem::path dataDir, std::filesystem::path contentDir,
                 lc::Comforts& comforts)
    : options_(options), dataDir_(std::move(dataDir)), contentDir_(std::move(contentDir)),
      comforts_(comforts), recordAsked_(!options.record.empty()) {}

RunDesk::~RunDesk() = default;

const std::string& RunDesk::simulation() {
    if (!simulation_) simulation_ = simulationIdentity();
    return *simulation_;
}

const std::string& RunDesk::content() {
    if (!content_) content_ = cachedContentIdentity(contentDir_, dataDir_ / "content.identity");
    return *content_;
}

void RunDesk::attach(engine::Engine& game) {
    game.services().provide<lc::Replays>(*this);
    game.beforeSceneOpen = [this, &game](const std::string& scene) {
        // The launch's first scene begins the --record file, which then runs to the end; every
        // scene begins a recording of its own for the best climb.
        if (recordAsked_ && !record_.recording())
            record_.begin(game, scene, options_.seed, dataDir_, comforts_);
        if (scene_.recording()) {
            RunFile ended = scene_.run();
            ended.summary = summarize(game, ended.frames).line;
            offerBest(ended);
        }
        scene_.begin(game, scene, options_.seed, dataDir_, comforts_);
    };
}

void RunDesk::beforeFrame(engine::Engine& game, double dt) {
    record_.frame(game.input(), dt);
    scene_.frame(game.input(), dt);
}

void RunDesk::afterFrame(engine::Engine& game) {
    record_.afterFrame(game);
    scene_.afterFrame(game);
}

RunFile RunDesk::identified(RunFile run) {
    run.simulation = simulation();
    run.content = content();
    // A headless launch plays as fast as it can: its wall time says nothing of how it was played.
    if (options_.headless) run.wallMs = -1;
    return run;
}

void RunDesk::offerBest(const RunFile& run) {
    if (run.height <= 0) return;
    std::string error;
    if (auto best = RunFile::load(bestPath(), error);
        best && best->matches(simulation(), content(), error) && best->height >= run.height)
        return;
    if (saveRunFile(bestPath(), identified(run), error))
        core::log::info("Best run kept: " + std::to_string(run.height) + " in " + run.scene);
    else
        core::log::error("Could not save " + bestPath().string() + ": " + error);
}

std::string RunDesk::finish(engine::Engine& game, bool& failed) {
    failed = false;
    stopWatching();
    if (scene_.recording()) {
        RunFile ended = scene_.run();
        ended.summary = summarize(game, ended.frames).line;
        offerBest(ended);
    }
    if (record_.overlong()) {
        std::fprintf(stderr, "lavaclimb: the run was longer than a run file holds; %s not written\n",
                     options_.record.c_str());
        failed = true;
    }
    if (!record_.recording()) return {};
    RunFile run = identified(record_.run());
    run.summary = summarize(game, run.frames).line;
    std::string error;
    if (!saveRunFile(options_.record, run, error)) {
        std::fprintf(stderr, "lavaclimb: cannot write the run file %s: %s\n", options_.record.c_str(),
                     error.c_str());
        failed = true;
    }
    return run.summary;
}

bool RunDesk::hasBest() {
    // The climb being played counts: a game-over screen offers the run that has just ended.
    if (scene_.run().height > 0) return true;
    // A best run of an older simulation would not play the same: nothing to watch until the next climb.
    std::string error;
    auto best = RunFile::load(bestPath(), error);
    return best && best->matches(simulation(), content(), error);
}

bool RunDesk::watchBest() {
    if (!hasBest()) {
        core::log::info("No best run to watch yet");
        return false;
    }
    // The climb so far may be the best: keep it first, up to this frame.
    if (scene_.recording()) offerBest(scene_.played());
    watchAsked_ = true;
    return true;
}

std::optional<std::string> RunDesk::runFor(const std::string& leaderboardId, std::int64_t score,
                                           const std::string& accountId) {
    // The climb being played (a score is posted as it ends) may be the best.
    if (scene_.recording()) offerBest(scene_.played());
    std::string error;
    auto best = RunFile::load(bestPath(), error);
    if (!best || !best->matches(simulation(), content(), error)) {
        core::log::info("No run to post with the score on " + leaderboardId);
        return std::nullopt;
    }
    if (best->height < score)
        core::log::info("The best run kept reaches " + std::to_string(best->height) + ", below the score " +
                        std::to_string(score) + " on " + leaderboardId);
    best->account = accountId;
    return best->encode();
}

bool RunDesk::watchRun(const std::string& text) {
    std::string error;
    auto run = RunFile::parse(text, error);
    if (!run || !run->matches(simulation(), content(), error)) {
        core::log::warning("Cannot watch that run: " + error);
        return false;
    }
    if (scene_.recording()) offerBest(scene_.run());
    other_ = std::move(*run);
    watchAsked_ = true;
    return true;
}

ReplaySession* RunDesk::watching() {
    if (watchAsked_) {
        watchAsked_ = false;
        std::string error;
        std::optional<RunFile> run = std::move(other_);
        other_.reset();
        const char* whose = run ? "a board's run" : "the best run";
        if (!run) run = RunFile::load(bestPath(), error);
        if (run && run->matches(simulation(), content(), error)) {
            try {
                watching_ = std::make_unique<ReplaySession>(*run, contentDir_, true);
                core::log::info(std::string("Watching ") + whose + ": " + std::to_string(run->height) +
                                " in " + run->scene);
            } catch (const engine::LoadError& e) {
                core::log::warning(std::string("Cannot watch the best run: ") + e.what());
            }
        } else {
            core::log::warning("Cannot watch the best run: " + error);
        }
    }
    return watching_.get();
}

void RunDesk::stopWatching() {
    if (!watching_) return;
    watching_.reset();
    core::log::info("Back from the best run");
}

} // namespace app
