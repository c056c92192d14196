#pragma once
// A menu whose only motion is ambient (embers rising behind it, a glow, a looping sprite) needs no
// more than half the pictures of play: drawing every other one saves half the price of its
// translucent panels over a moving scene, and nobody reading a menu sees embers at 30 pictures a
// second. Anything the player does or the menu says shows at once and at the full rate for a
// while: input, a new text, colour, layout or focus, a scene change, a scene's first seconds. A run
// is never slowed; only pictures are left out, never the game's frames.

#include "core/vec.h"
#include "engine/render/look_signature.h"

namespace engine {
struct InputState;
}

namespace app {

class CalmMenu {
public:
    // After input or a change beyond the ambient ones, every picture is drawn for this long.
    static constexpr double kLivelySeconds = 1.0;
    // A scene's first seconds (its intro) are drawn at the full rate.
    static constexpr double kIntroSeconds = 2.0;

    // Whether a picture whose look has changed is drawn now rather than left for the next one.
    // `calm` says the shown scene may go calm, `input` that the player did something in the game
    // frames of this picture, `scene` is the shown scene (a new one begins its intro), `now` the
    // wall time in seconds.
    bool drawNow(const engine::LookParts& look, bool calm, bool input, const void* scene, double now);

    // Whether the last changed picture was left for the next one.
    bool holding() const { return heldBack_; }

    // Whether a frame's input is the player doing something: a pointer pressed, held, let go or
    // moved since `pointerBefore`, a key (or a pad's button) held or let go.
    static bool acting(const engine::InputState& input, core::Vec2 pointerBefore);

private:
    const void* scene_ = nullptr;
    std::uint64_t rest_ = 0;
    double livelyUntil_ = 0.0;
    bool heldBack_ = false; // the last changed picture was left for this one
};

} // namespace app
