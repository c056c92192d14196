#pragma once
// The game in a browser page (WebAssembly builds only): the page's animation frames drive the
// loop, and each frame tells the page how it went, for the page's status and its tests.

#include "platform/haptics.h"

#include <functional>

namespace engine {
class Engine;
}

namespace app::web {

// Calls `frame` once per animation frame of the page until it returns false, then tells the page
// that the game has stopped. Does not return: the browser's event loop takes over.
[[noreturn]] void runForever(std::function<bool()> frame);

// Hands the page one picture's working time (input, game frames, drawing), the game frames played so
// far, whether the pointer went down in this picture's game frames (so the page can count presses)
// and is held, and every few pictures the scene's summary as "key=value" words.
void reportFrame(engine::Engine& engine, long long frame, long long picture, double workMs, bool pressed);

// Keeps the loop on the page's animation frames, every one or (for a frame time of 1/30 s and
// more) every second or third: the browser paces a page itself, and a loop on timers (what SDL makes
// of vertical sync turned off) runs as fast as they fire, flooding the page with frames. `paced` is
// what the last call returned (0 at first); the loop's timing changes only when the answer does.
int paceFrames(double frameSeconds, int paced);

// The phone's vibration through the page, which leaves it still where the browser cannot buzz or
// the phone asks for reduced motion.
class PageHaptics : public platform::Haptics {
public:
    void buzz(platform::Buzz kind) override;
};

// Whether the page is out of sight (another tab or app in front, the screen off).
bool pageHidden();

} // namespace app::web
