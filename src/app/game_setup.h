#pragma once
// One game, built the same way wherever it is played: every behaviour the content may name, the
// platform services, the player's comforts, the content folder, the seed and the particle density.
// The game itself, its replays, the bot, the benchmarks and the test fixtures all build theirs here,
// so each of them plays the same game.

#include "app/options.h"
#include "app/services_setup.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "platform/haptics.h"
#include "state/comforts.h"
#include "state/game_context.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace lc {
class SaveWriter;
}

namespace app {

struct GameRecipe {
    // The launch's options: headless or not, the data and cloud folders, the seed, the sign-in answer.
    Options options;
    std::filesystem::path contentDir;
    // Where pictures and sounds are read from; empty leaves the place already set.
    std::filesystem::path assetsDir;
    // The comforts to play with; without them, the ones saved in the data directory.
    std::optional<lc::Comforts> comforts;
    // Services made elsewhere (a test's doubles); without them, the local ones for the options.
    std::optional<lc::GameContext> context;
    // More behaviour types, registered after the game's own.
    std::function<void(engine::Registry&)> extraTypes;
    // Save files written on a thread of their own, so no frame waits on the disk (the game's own
    // launches and its benchmarks; tests read the files right after a save). Not in a browser, whose
    // page has one thread.
    bool savesInBackground = false;
};

class GameSetup {
public:
    // Builds the game with no scene open yet. The save records are read from and written to the
    // services' data directory, which is made when it is missing.
    explicit GameSetup(const GameRecipe& recipe);
    // Ends the game, then waits for its last saves to reach the disk.
    ~GameSetup();
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    engine::Engine& engine() { return *engine_; }
    platform::Services& services() { return *context_.services; }
    // The local services; only for a game built without services of its own.
    PlatformSetup& platform() { return *platform_; }
    // Shared with every behaviour that reads them, and with the settings panel that changes them.
    lc::Comforts& comforts() { return comforts_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::unique_ptr<lc::SaveWriter> writer_; // first, so it goes last
    std::optional<PlatformSetup> platform_;
    lc::GameContext context_;
    std::filesystem::path dataDir_;
    lc::Comforts comforts_;
    engine::Registry registry_;
    std::unique_ptr<platform::Haptics> haptics_; // the page's vibration, in the browser
    std::optional<engine::Engine> engine_;       // last, so it goes first
};

} // namespace app
