#pragma once
// The game in a browser page (WebAssembly builds only): the page's animation frames drive the
// loop, and each frame tells the page how it went, for the page's status and its tests.

#include <functional>

namespace engine {
class Engine;
}

namespace app::web {

// Calls `frame` once per animation frame of the page until it returns false, then tells the page
// that the game has stopped. Does not return: the browser's event loop takes over.
[[noreturn]] void runForever(std::function<bool()> frame);

// Hands the page this frame's working time (input, game step, drawing) and the pointer's state (so
// the page can count presses), and a few times a second the scene's summary as "key=value" words.
void reportFrame(engine::Engine& engine, long long frame, double workMs);

// Whether the page is out of sight (another tab or app in front, the screen off).
bool pageHidden();

} // namespace app::web
