#pragma once
// The player's input state for one frame, read once at the start of the frame.

#include "core/vec.h"
#include "engine/key_set.h"

#include <string_view>

namespace engine {

struct InputState {
    // How far from the window a pointer position may be, in pixels: further ones (an input script's
    // 1e30) are held at this edge, which is also the most a run file records.
    static constexpr float kMaxPointer = 1e6f;

    bool pointerHeld = false;                // primary pointer button or a finger is down
    bool pointerDown = false;                // it went down during this frame
    bool pointerUp = false;                  // it went up during this frame
    core::Vec2 pointer{};                    // position in window pixels, y down
    core::Vec2 screen{540, 960};             // size of the window (or picture) in pixels
    KeySet keys;                             // names of held keys ("space", "escape", ...)
    // The keys held in the frame before; the engine keeps it at the end of each frame, so every
    // source of input (devices, scripts, run files, the bot) gets key presses the same way.
    KeySet keysBefore;

    bool keyHeld(std::string_view name) const { return keys.contains(name); }
    // The key went down during this frame.
    bool keyWentDown(std::string_view name) const {
        return keyHeld(name) && !keysBefore.contains(name);
    }
    // The hold that fires gadgets: exactly one of the pointer and the space key.
    bool hold() const { return pointerHeld != keyHeld("space"); }

    // Moves to the next frame's state, deriving the went-down and went-up edges.
    void advance(bool held, core::Vec2 at) {
        pointerDown = held && !pointerHeld;
        pointerUp = !held && pointerHeld;
        pointerHeld = held;
        pointer = {edge(at.x), edge(at.y)};
    }
    static float edge(float v) {
        if (!(v == v)) return 0.0f; // not a number
        return v < -kMaxPointer ? -kMaxPointer : v > kMaxPointer ? kMaxPointer : v;
    }
};

} // namespace engine
