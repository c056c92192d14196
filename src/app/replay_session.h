#pragma once
// Plays a run file in an engine of its own: a scratch data folder holding the records the run
// started from, services of its own, the scene opened with the recorded random generator and clock,
// and each frame's recorded input and frame time. Nothing the replay does reaches the player's own
// saves, cloud account or leaderboards.

#include "app/game_setup.h"
#include "app/input_source.h"
#include "app/run_file.h"
#include "engine/resources.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace app {

class ReplaySession {
public:
    // Opens the run's scene; throws engine::LoadError when the content cannot be read. With
    // `banner`, a "Replay" banner is shown over the run.
    ReplaySession(const RunFile& run, const std::filesystem::path& contentDir, bool banner);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    engine::Engine& engine() { return game_->engine(); }
    platform::Services& services() { return game_->services(); }
    // Plays the next recorded frame; false once every frame has been played (or the replayed game
    // asked to quit).
    bool step();
    long long frame() const { return frame_; }
    // The first checkpoint where the replay's state differs from the recording's, if any yet.
    struct Parting {
        long long frame = 0;
        std::uint64_t recorded = 0, replayed = 0;
    };
    const std::optional<Parting>& parted() const { return parted_; }
    const RunFile& run() const { return run_; }

private:
    RunFile run_;
    std::filesystem::path scratch_;
    std::string savedDirectory_; // the save folder to go back to
    engine::SpriteHandle savedBall_, savedFlip_;
    std::optional<GameSetup> game_;
    InputSource input_{run_};
    std::size_t point_ = 0; // the next checkpoint to compare
    std::optional<Parting> parted_;
    long long frame_ = 0;
};

} // namespace app
