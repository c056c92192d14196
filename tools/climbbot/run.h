#pragma once
// One seed's play: the game headless in this process (the game's registry, local platform services
// with a save folder of its own), a scene opened, and the bot playing it frame by frame with the
// hold as its only input. A dead run is started again until the frames run out. Alongside, a
// tally of every stage the ball entered: which template, mirrored or not, climbed or died in, and
// how long it took.

#include "app/game_setup.h"
#include "climbbot/hands.h"
#include "climbbot/perception.h"
#include "climbbot/policy.h"
#include "engine/engine.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace climb {
class Manager;
class Playermanager;
class ball;
} // namespace climb

namespace climbbot {

struct PlayConfig {
    std::string scene = "Volcano";
    std::filesystem::path contentDir;
    std::filesystem::path assetsDir;
    long long frames = 60 * 60 * 10;
    // A test fixture's head start towards the world shift: the Manager's `delay` at each run start
    // (-1 leaves the scene's own). The bot never touches the game otherwise.
    int startDelay = -1;
    // Frames of each seed to describe on stderr as they are played (what the bot saw and did).
    long long trace = 0;
    // The hands between the bot's decisions and the key: none for the exact bot.
    Reaction reaction;
};

// One stage entered: its template, how it was placed, and how it went.
struct StageVisit {
    std::string stage; // template name, "stages/s05", or the stage's own name when unknown
    bool mirrored = false;
    bool climbed = false; // the ball entered the next stage
    long long frames = 0; // from the entry to the next entry or the death
    long long at = 0;     // the seed's frame of the entry, counted over all its runs
};

struct RunOutcome {
    float height = 0.0f;
    int stages = 0;
    int coins = 0;
    int shifts = 0;
    bool died = false;
    std::string diedIn; // template of the stage the ball died in
    bool diedMirrored = false;
    bool diedInLava = false; // the lava took it, not a death zone or the side
    long long frames = 0;
};

struct SeedOutcome {
    std::uint64_t seed = 0;
    std::vector<RunOutcome> runs; // in the order played; the first is the seed's run
    std::vector<StageVisit> visits;
    int deaths() const;
};

class Session {
public:
    Session(const PlayConfig& config, std::uint64_t seed);
    ~Session();

    // One frame: look, decide, play. Returns whether the key was held (with a reaction, the
    // decision of some frames before).
    bool step();
    // Time of the game's own frame in the last step, in seconds (the bot's thinking left out).
    double lastFrameSeconds() const { return lastFrame_; }
    // Starts a new run: the finished one is added to the outcome.
    void restart();
    bool dead() const;

    engine::Engine& engine() { return *engine_; }
    climb::Manager* manager();
    climb::Playermanager* keeper();
    // Ends the current run (without dying) and gives everything played.
    SeedOutcome finish();

    // The groups each template stands in, as the scene's Manager lists them.
    const std::map<std::string, std::vector<int>>& groups() const { return groups_; }

private:
    void begin();
    void track();
    void describe(const Sight& s, bool hold) const;
    // Says on stderr when the ball waits in a thruster that the activation radius does not list.
    void watchHeldBall();
    void closeVisit(bool climbed);
    void closeRun(bool died);

    PlayConfig config_;
    std::filesystem::path dir_;
    std::unique_ptr<app::GameSetup> game_;
    engine::Engine* engine_ = nullptr; // the game's
    Perception eyes_;
    Policy policy_;
    Hands hands_;
    SeedOutcome outcome_;
    std::map<std::string, std::string> templateOf_; // a stage's own name -> its template
    std::map<std::string, std::vector<int>> groups_;
    RunOutcome run_;
    const engine::Entity* current_ = nullptr;
    StageVisit visit_;
    long long visitStart_ = 0, frame_ = 0, runStart_ = 0;
    int lastDelay_ = 0;
    double lastFrame_ = 0.0;
    bool open_ = false;
    float lavaGap_ = 1e9f; // from the lava's top to the ball, as last seen
    core::Vec2 lastBall_{};
    std::string lastHolder_, below_;
    int unlisted_ = 0; // frames the ball has been held by a thruster the radius does not list
};

// Plays one seed for config.frames frames.
SeedOutcome play(const PlayConfig& config, std::uint64_t seed);

} // namespace climbbot
