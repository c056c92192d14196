#pragma once
// Turns SDL's mouse, touch, keyboard and game-controller events into the engine's input state. A finger
// counts once: SDL's mouse events that imitate a touch are ignored, the finger's own events are used. A press
// and release inside one frame, of the pointer or of a key, still shows as held for that frame. The pad's
// d-pad, south button (A), B and start read as the keys up/down/left/right, space (the hold), escape and
// "pause".

#include "engine/input.h"

#include <SDL_events.h>
#include <vector>

namespace app {

class PointerTracker {
public:
    PointerTracker() { fingers_.reserve(16); }
    // Window size in SDL's window coordinates and the drawable size in pixels (high-DPI ratio).
    void setSizes(core::Vec2 window, core::Vec2 pixels);
    void handle(const SDL_Event& e);
    // Writes this frame's state into the engine's input and starts the next frame.
    void endFrame(engine::InputState& input);

private:
    void press(core::Vec2 at);
    void release(core::Vec2 at);
    bool held() const { return mouseDown_ || !fingers_.empty(); }

    core::Vec2 window_{540, 960};
    core::Vec2 pixels_{540, 960};
    core::Vec2 at_{};
    bool mouseDown_ = false;
    std::vector<SDL_FingerID> fingers_; // on the screen now; room kept, so a touch asks the heap for nothing
    bool pressedThisFrame_ = false;
    engine::KeySet keys_;
    engine::KeySet pressedKeys_; // went down this frame, held or not by its end
};

} // namespace app
