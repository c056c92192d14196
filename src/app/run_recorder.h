#pragma once
// Records a run file as the game plays: the state of the engine when it begins, then the input of
// every frame that differs from the frame before, and the best height the run's keeper reached.

#include "app/run_file.h"
#include "engine/input.h"
#include "engine/object.h"

#include <chrono>
#include <filesystem>

namespace engine {
class Engine;
}
namespace climb {
class Playermanager;
}

namespace app {

class RunRecorder {
public:
    // Begins afresh, just before `scene` is read: the random generator, the clock and the input as
    // they stand, the save records in `dataDir` and the comforts in force.
    void begin(engine::Engine& engine, const std::string& scene, std::uint64_t seed,
               const std::filesystem::path& dataDir, const lc::Comforts& comforts);
    // Each frame, once its input is set and before it runs. The wall time counts from the first
    // frame (the scene's loading is not play).
    void frame(const engine::InputState& input, double dt);
    // Each frame after it ran: the keeper's height.
    void afterFrame(engine::Engine& engine);

    bool recording() const { return on_; }
    // The recording stopped because the run outgrew a run file.
    bool overlong() const { return overlong_; }
    // The run so far (frames and height filled in); the identities are the caller's.
    const RunFile& run() const { return run_; }
    // The run of the frames played to their end: during a frame, without that frame (whose height
    // is not counted yet), so its replay reaches the height it claims.
    RunFile played() const;

private:
    static constexpr long long kReservedFrames = 10ll * 60 * 60; // ten minutes at 60 a second

    RunFile run_;
    RunInput last_;
    bool on_ = false;
    bool looked_ = false; // the scene has been searched for a keeper
    bool overlong_ = false;
    bool inFrame_ = false; // between frame() and afterFrame()
    engine::Ref<climb::Playermanager> keeper_;
    std::chrono::steady_clock::time_point firstFrame_;
};

// The input a run file keeps of the engine's input.
RunInput runInput(const engine::InputState& input, double dt);

} // namespace app
