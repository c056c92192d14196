#pragma once
// Plays a run file in an engine of its own: a scratch data folder holding the records the run
// started from, services of its own, the scene opened with the recorded random generator and clock,
// and each frame's recorded input and frame time. Nothing the replay does reaches the player's own
// saves, cloud account or leaderboards. A watched run can be paused and sped up, and skips the time
// the run spent on a menu.

#include "app/game_setup.h"
#include "app/input_source.h"
#include "app/run_file.h"
#include "engine/resources.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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

    // Watching: one shown frame plays `speed()` recorded frames (none while paused), then runs on
    // past the time the run spent on a menu (the pause panel, the revive offer), so the watcher
    // sees the climb, not the waiting. False once the run has played to its end.
    bool play();
    // 0 pauses; 1, 2 and 4 play at that speed.
    void setSpeed(int speed);
    int speed() const { return speed_; }
    // The next of 1x, 2x, 4x, paused (what a tap on the watched run does).
    void nextSpeed();
    // Whether the replayed run is on a menu now: time frozen, or its ball down behind the offer.
    bool onMenu();
    // What the banner says: "Watch" and the speed.
    std::string bannerText() const;

    static constexpr int kMaxSkip = 60 * 60 * 10; // a menu skipped in one go: ten minutes of frames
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
    int speed_ = 1;
    engine::Ref<engine::Entity> banner_;
};

} // namespace app
