#pragma once
// The app's desk for run files: it records what --record asks for, keeps the best climb as
// best.run in the data directory, and plays the best run when the game asks to watch it, in a
// replay engine of its own while the game waits where it was.

#include "app/options.h"
#include "app/replay_session.h"
#include "app/run_recorder.h"
#include "platform/score_runs.h"
#include "state/comforts.h"
#include "state/replays.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class RunDesk : public lc::Replays, public platform::ScoreRuns {
public:
    RunDesk(const Options& options, std::filesystem::path dataDir, std::filesystem::path contentDir,
            lc::Comforts& comforts);
    ~RunDesk() override;

    // Hooks into the game's engine: recordings begin as scenes open; the game finds the desk.
    void attach(engine::Engine& game);
    // Around every frame of the game's engine, with the input set.
    void beforeFrame(engine::Engine& game, double dt);
    void afterFrame(engine::Engine& game);
    // Between frames: starts a watch the game asked for. The replay being watched, if any.
    ReplaySession* watching();
    void stopWatching();
    // At the end: writes the --record file (with the summary line the game ended with, which it
    // returns) and the best run. `failed` is set when the --record file could not be written (said
    // on stderr).
    std::string finish(engine::Engine& game, bool& failed);

    // Plays another player's run (a run file's text, fetched from a board) when the game is next
    // between frames. False, and said in the log, when it is damaged or would not play the same here.
    bool watchRun(const std::string& text);

    bool hasBest() override;
    bool watchBest() override;
    // The best run, for the account it is posted for: a board counts a score only with its run.
    std::optional<std::string> runFor(const std::string& leaderboardId, std::int64_t score,
                                      const std::string& accountId) override;

    std::filesystem::path bestPath() const { return dataDir_ / "best.run"; }
    const std::string& simulation();
    const std::string& content();

private:
    // Keeps the run as best.run when it climbed higher than the one on file.
    void offerBest(const RunFile& run);
    RunFile identified(RunFile run);

    const Options& options_;
    std::filesystem::path dataDir_;
    std::filesystem::path contentDir_;
    lc::Comforts& comforts_;
    RunRecorder record_; // --record: the whole launch
    RunRecorder scene_;  // the current scene, for best.run
    bool recordAsked_ = false;
    bool watchAsked_ = false;
    std::unique_ptr<ReplaySession> watching_;
    std::optional<RunFile> other_; // a run to watch in place of the best
    std::optional<std::string> simulation_, content_;
};

} // namespace app
