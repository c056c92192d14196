#pragma once
// A headless Volcano run for the climb benchmarks: the game's behaviours, local services with a
// save folder of its own, and the scene opened and started.

#include "app/game_setup.h"
#include "engine/engine.h"

#include <filesystem>
#include <memory>

namespace climb {
class Manager;
}

namespace bench {

class Volcano {
public:
    Volcano();
    ~Volcano();

    engine::Engine& engine() { return *engine_; }
    // The scene's stage manager, or none.
    climb::Manager* manager();
    // Opens the scene afresh and runs one frame of no time, so everything in it starts.
    void reopen();

private:
    std::filesystem::path dir_;
    std::unique_ptr<app::GameSetup> game_;
    engine::Engine* engine_ = nullptr; // the game's
};

// Resident memory now and the peak so far, in megabytes.
double residentMegabytes();
double peakMegabytes();

} // namespace bench
