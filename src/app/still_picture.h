#pragma once
// Whether a window must draw again: a paused run or a still menu shows the same picture frame after
// frame, and drawing it again only burns power. The picture is drawn when its look has changed, when
// the window asks (uncovered, resized), and at a low rate besides, so nothing stays wrong for long.

#include <cstdint>
#include <optional>

namespace app {

class StillPicture {
public:
    // The longest a still picture goes without being drawn again.
    static constexpr double kRepaintSeconds = 2.0;
    // How long a window showing a still picture sleeps between its frames, unless an event wakes it.
    static constexpr int kIdleMilliseconds = 100;

    // Whether the frame whose look is `look`, at `now` seconds, must be drawn.
    bool needsPaint(std::uint64_t look, double now) const {
        return !painted_ || look != look_ || now - paintedAt_ >= kRepaintSeconds;
    }
    // Whether the last frame shown was the same picture as the one before it (the window may sleep).
    bool still() const { return still_; }

    void painted(std::uint64_t look, double now) {
        still_ = painted_ && look == look_;
        painted_ = true;
        look_ = look;
        paintedAt_ = now;
    }
    // A frame not drawn because its look had not changed. Only when game frames ran in it does that
    // say the picture is still: with none (a display faster than the game's 60 frames a second)
    // a moving picture goes on being paced as one, rather than sleeping as if paused.
    void skipped(int framesRun) {
        if (framesRun > 0) still_ = true;
    }
    // A changed picture left for the next frame (a calm menu draws every other one): it moves.
    void heldBack() { still_ = false; }
    // The window's picture was lost (uncovered, resized): the next frame is drawn.
    void invalidate() {
        painted_ = false;
        still_ = false;
    }

private:
    bool painted_ = false;
    bool still_ = false;
    std::uint64_t look_ = 0;
    double paintedAt_ = 0.0;
};

} // namespace app
