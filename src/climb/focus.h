#pragma once
// What the run does when the player leaves it: losing the window's focus or sending the app to the
// background opens the pause panel, unless it is already open.

namespace engine {
class Engine;
}

namespace climb {

// Opens the scene's pause panel if there is one and it is not open; true when it opened it.
bool pauseOnFocusLost(engine::Engine& engine);

} // namespace climb
