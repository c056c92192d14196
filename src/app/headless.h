#pragma once
// Headless runs: N frames of exactly 1/60 s with no window and no sound, then one summary line.

#include "app/input_script.h"
#include "engine/summary.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Engine;
}
namespace platform {
struct Services;
}

namespace app {

class RunDesk;
class ReplaySession;

struct RunResult {
    engine::SummaryFields fields;
    std::string line; // "summary scene=... frames=... ..."
};

// Steps the engine for `frames` frames, feeding the script's input. The engine's scene is open.
// With services, their answers are delivered at the start of every frame; `stop` ends the run early
// (the game asked to quit).
// With a desk, the run is recorded and the best run can be watched in the middle of it.
// `realTime`: each frame takes its 1/60 s of the clock, as in a window, so answers from a server
// (which come in the clock's time) arrive in the frames a player would see them.
RunResult runHeadless(engine::Engine& engine, long long frames, const std::optional<InputScript>& script,
                      platform::Services* services = nullptr, const bool* stop = nullptr,
                      RunDesk* desk = nullptr, bool realTime = false);

// Plays every frame of a replay (at most `frames` when given) and sums it up as runHeadless does.
RunResult runReplay(ReplaySession& replay, std::optional<long long> frames = std::nullopt);

// The summary line of an engine after `frames` frames.
RunResult summarize(engine::Engine& engine, long long frames);

// Adds what the scene's behaviours report (height, coins, alive...) to `out`.
void addSceneSummary(engine::Engine& engine, engine::SummaryFields& out);

// A hash of every entity's pose in the scene, bit for bit: two equal runs give equal hashes.
std::uint64_t stateHash(engine::Engine& engine);

} // namespace app
