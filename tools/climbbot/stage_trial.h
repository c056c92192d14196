#pragma once
// One stage template tried alone with the bot: the game headless (the game's setup, local services
// with a save folder of its own), the small scene "Stageproof" (keeper, ball with its activation
// radius, camera rig), the template placed at the origin, mirrored or not, and the ball still on one
// of its entry catchers. The bot looks and decides every frame, its own presses held a tap at
// least; a caller may overrule its key for some frames (to move one press). The stage is climbed
// once the ball is a unit above the goal, within the width its exit code promises, and alive:
// where the next stage would take it.

#include "app/game_setup.h"
#include "climbbot/perception.h"
#include "climbbot/policy.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace climbbot {

struct StagePlace {
    std::string stage; // "stages/s05"
    bool mirrored = false;
    std::string entry = "centre";
    float x = 0.0f; // the entry catcher's x in the unmirrored stage
};

class StageTrial {
public:
    StageTrial(const std::filesystem::path& contentDir, const std::filesystem::path& assetsDir);
    ~StageTrial();

    // Places the stage afresh (a new scene, the game's draws from the same seed) and the bot with
    // nothing seen yet: every trial of a place starts from the same state.
    void begin(const StagePlace& place);
    // The shortest press the bot's own hands make (frames): a press it lets go sooner is held on
    // that long, as a person's finger is, but no longer than until a thruster other than the one
    // holding the ball at the press catches it (held there, the key would fire it at once, a throw
    // the bot never chose). A key the caller gives is played as given.
    void setTap(long long frames) { tap_ = frames; }
    // One frame: the bot looks and decides, `force` (when given) overrules it. Returns the key.
    bool step(std::optional<bool> force = std::nullopt);

    bool climbed() const { return climbed_; }
    // Burnt or out of the stage's sides (not alive), or fallen under its base.
    bool dead() const { return !alive() || fell_; }
    bool alive() const;
    bool fell() const { return fell_; }
    long long frame() const { return frame_; }
    // Times the ball has left a thruster since the placing: its throws (and its falls out of one).
    int launches() const { return launches_; }

private:
    // The thruster holding the ball, or none.
    const engine::Entity* holder() const;

    std::filesystem::path dir_;
    std::unique_ptr<app::GameSetup> game_;
    Perception eyes_;
    Policy policy_;
    engine::Entity* ball_ = nullptr;
    float goalX_ = 0.0f, goalY_ = 1.0f, side_ = 0.0f;
    long long frame_ = 0;
    int launches_ = 0;
    long long tap_ = 1, downAt_ = 0;         // the shortest press; the frame the key last went down
    const engine::Entity* downIn_ = nullptr; // the thruster holding the ball when it did
    bool down_ = false;                      // the key as the last frame played it
    bool climbed_ = false, fell_ = false, held_ = false;
};

} // namespace climbbot
