#pragma once
// Frame time, scaled time and the fixed physics step.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedStep = 0.02f;
    // A stall counts as at most this much time, so one slow frame cannot run hundreds of steps.
    static constexpr double kMaxFrameTime = 1.0 / 3.0;
    // The fastest time may run (the game itself uses 0 and 1), and the most fixed steps one frame
    // runs: a clock set beyond them (an edited run file) cannot spin a frame for ever.
    static constexpr float kMaxTimeScale = 100.0f;
    static constexpr int kMaxStepsPerFrame = 64;

    // Inside a frame step: the frame's scaled time; inside a physics step: the fixed step.
    float deltaTime() const { return inPhysicsStep_ ? kFixedStep * (timeScale_ > 0 ? 1.0f : 0.0f) : delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float fixedDeltaTime() const { return kFixedStep; }
    // Seconds of scaled and unscaled time since the engine started.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s > 0.0f ? (s < kMaxTimeScale ? s : kMaxTimeScale) : 0.0f; }
    std::uint64_t frameCount() const { return frame_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    // The running clock between frames, so a replay can open a scene at the time the recording did.
    struct Clock {
        double time = 0.0;
        double unscaledTime = 0.0;
        double lag = 0.0;
        float timeScale = 1.0f;
        std::uint64_t frame = 0;
    };
    Clock clock() const { return {time_, unscaledTime_, lag_, timeScale_, frame_}; }
    void setClock(const Clock& c) {
        time_ = c.time;
        unscaledTime_ = c.unscaledTime;
        lag_ = c.lag > 0.0 ? (c.lag < kFixedStep ? c.lag : kFixedStep) : 0.0;
        setTimeScale(c.timeScale);
        frame_ = c.frame;
    }

private:
    friend class Engine;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double lag_ = 0.0;
    float timeScale_ = 1.0f;
    std::uint64_t frame_ = 0;
    bool inPhysicsStep_ = false;
};

} // namespace engine
