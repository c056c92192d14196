#pragma once
// Playing in a window: portrait 540 x 960 by default, resizable, high-DPI aware. F11 toggles
// fullscreen, F12 saves a screenshot to the data directory, closing the window quits.

#include "app/input_script.h"
#include "app/options.h"

#include <filesystem>
#include <optional>

namespace engine {
class Engine;
}
namespace platform {
struct Services;
}

namespace app {

class RunDesk;
class ReplaySession;

// Runs until the window closes, `stop` turns true (the game asked to quit) or --frames N have run.
// The services' answers are delivered at the start of every frame, and the loop keeps to their
// target frame rate. Returns the exit code; when no window can be opened, says so in one line on
// stderr and returns 1. An input script (--input) stands in for the player, frame by frame. With a
// desk the run is recorded and the best run can be watched (Escape, the pad's B or start ends the
// watch early). With a replay (--replay) the window plays it and closes when it ends.
int runWindow(engine::Engine& engine, const Options& options, platform::Services& services, const bool& stop,
              const std::optional<InputScript>& script = std::nullopt, RunDesk* desk = nullptr,
              ReplaySession* replay = nullptr);

} // namespace app
