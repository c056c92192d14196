#pragma once
// An engine component that moves on by itself once per frame, after the behaviours' frame steps
// (animators, particle effects, trails, sound sources). Like behaviours, it is skipped while
// disabled or on a hidden entity.

namespace engine {

class Time;

class FrameAdvanced {
public:
    virtual ~FrameAdvanced() = default;
    // Called once per frame; the time gives scaled and unscaled frame time.
    virtual void advance(const Time& time) = 0;
};

} // namespace engine
