#pragma once
// One climb trial: the stage template placed alone at the origin (mirrored or not) in the small
// scene "Stageproof" (a run keeper, the ball with its activation radius, the camera rig), the ball
// at the stage's base, stepped frame by frame at 1/60 s with a hold or not. The stage is climbed
// once the ball is above its goal (where the next stage's entry would catch it), within the width its
// exit code promises, and alive.

#include "app/input_script.h"
#include "core/vec.h"
#include "engine/engine.h"
#include "engine/registry.h"

#include <filesystem>
#include <memory>
#include <string>

namespace proof {

struct TrialSetup {
    std::filesystem::path contentDir;
    std::string stage;     // template name, "stages/s01"
    bool mirrored = false; // placed with x scale -1
    // Where the ball starts, in the unmirrored stage's space (mirroring flips x), and how it moves.
    // The proofs start it still on the catcher of one entry.
    float startX = 0.0f;
    float startY = 1.0f;
    core::Vec2 startVelocity{0.0f, 0.0f};
};

// How far above the goal the ball must be to count as through: where the next stage's catchers sit.
// How far to either side it may be follows the stage's exit code.
constexpr float kThroughAbove = 1.0f;

class Trial {
public:
    explicit Trial(const TrialSetup& setup);
    ~Trial();

    void step(bool hold);
    long long frames() const { return frames_; }
    bool climbed() const { return climbed_; }
    bool dead() const;
    // The highest the ball has been, as its height over the base divided by the goal's height.
    float best() const { return best_; }
    float goalHeight() const { return goalY_; }
    engine::Engine& engine() { return *engine_; }
    engine::Entity* ball() { return ball_; }

private:
    engine::Registry registry_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Entity* ball_ = nullptr;
    float goalX_ = 0.0f, goalY_ = 1.0f;
    float throughSide_ = 0.0f;
    long long frames_ = 0;
    bool climbed_ = false;
    float best_ = 0.0f;
};

struct Outcome {
    bool climbed = false;
    long long frame = 0; // the frame the ball got through, or the last one run
    float best = 0.0f;
    bool died = false;
};

// Replays a script for at most `frames` frames, stopping at the climb or the ball's death.
Outcome replay(const TrialSetup& setup, const app::InputScript& script, long long frames);

// content/proofs/<stage>.txt for the centre entry, content/proofs/<stage>@<entry>.txt for another.
std::filesystem::path proofFile(const std::filesystem::path& contentDir, const std::string& stage,
                                const std::string& entry = "centre");
// The frame of a script's last line: how long the proof may take.
long long scriptFrames(const std::filesystem::path& file);

// Points the save files at a folder of the process's own (the keeper and the radius read them).
void useScratchSaves();

} // namespace proof
