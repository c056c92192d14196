#include "app/run_recorder.h"

#include "app/headless.h"
#include "climb/playermanager.h"
#include "core/log.h"
#include "core/numeric.h"
#include "engine/engine.h"
#include "state/savesystem.h"

#include <algorithm>

namespace app {

RunInput runInput(const engine::InputState& input, double dt) {
    // The engine takes at most kMaxFrameTime of a stall, so that is all a replay needs of it (and
    // all a run file holds).
    dt = std::clamp(dt, 0.0, engine::Time::kMaxFrameTime);
    return {dt, input.pointerHeld, input.pointer, input.screen, input.keys};
}

void RunRecorder::begin(engine::Engine& engine, const std::string& scene, std::uint64_t seed,
                        const std::filesystem::path& dataDir, const lc::Comforts& comforts) {
    run_ = RunFile{};
    run_.scene = scene;
    run_.seed = seed;
    run_.random = engine.random().state();
    run_.clock = engine.time().clock();
    run_.comforts = comforts;
    for (const char* name : {"savingplayer.issou", "savingsettings.issou"}) {
        // A save still on its way to the disk counts: it is what the scene will read.
        if (auto bytes = lc::Savesystem::fileBytes((dataDir / name).string()))
            run_.records.emplace_back(name, std::move(*bytes));
    }
    // The frame time is the next frame's; what matters of the initial input is the pointer, the keys
    // and the screen the first frame's edges are seen against.
    run_.initial = runInput(engine.input(), 1.0 / 60.0);
    // Room for ten minutes of play at the start, so the lists seldom grow during it: every
    // checkpoint, and an input change every tenth frame.
    run_.checkpoints.reserve(kReservedFrames / RunFile::kCheckpointFrames);
    run_.changes.reserve(kReservedFrames / 10);
    last_ = run_.initial;
    keeper_.reset();
    looked_ = false;
    overlong_ = false;
    on_ = true;
}

void RunRecorder::frame(const engine::InputState& input, double dt) {
    if (!on_) return;
    if (run_.frames >= RunFile::kMaxFrames) {
        // Longer than a run file may hold: no file rather than one that stops short of the end.
        core::log::warning("The run went on longer than a run file holds; it is not recorded");
        on_ = false;
        overlong_ = true;
        return;
    }
    const RunInput now = runInput(input, dt);
    const auto wall = std::chrono::steady_clock::now();
    if (run_.frames == 0) firstFrame_ = wall;
    ++run_.frames;
    inFrame_ = true;
    // Up to the start of this frame, and the frame itself as the game meant to play it.
    run_.wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(wall - firstFrame_).count() + 1000 / 60;
    if (now != last_) run_.changes.emplace_back(run_.frames, now);
    last_ = now;
}

void RunRecorder::afterFrame(engine::Engine& engine) {
    if (!on_) return;
    inFrame_ = false;
    if (!looked_) {
        looked_ = true;
        keeper_ = engine.scene().findComponent<climb::Playermanager>();
    }
    if (keeper_) run_.height = std::max(run_.height, core::roundHalfEven(keeper_->metering));
    if (run_.frames > 0 && run_.frames % RunFile::kCheckpointFrames == 0 &&
        (run_.checkpoints.empty() || run_.checkpoints.back().first != run_.frames))
        run_.checkpoints.emplace_back(run_.frames, stateHash(engine));
}

RunFile RunRecorder::played() const {
    RunFile run = run_;
    if (!on_ || !inFrame_ || run.frames == 0) return run;
    --run.frames;
    while (!run.changes.empty() && run.changes.back().first > run.frames)
        run.changes.pop_back();
    while (!run.checkpoints.empty() && run.checkpoints.back().first > run.frames)
        run.checkpoints.pop_back();
    run.wallMs = std::max<long long>(0, run.wallMs - 1000 / 60);
    return run;
}

} // namespace app
