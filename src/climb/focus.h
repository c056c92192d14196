#pragma once
// What the run does when the player leaves it: losing the window's focus or sending the app to the
// background opens the pause panel, unless it is already open or the run's end shows (the revive
// offer, the game-over screen), which waits for the player as it is.

namespace engine {
class Engine;
}

namespace climb {

// Whether the run has ended for now: the ball is down, the revive offer or the game-over screen shows.
bool endOfRunShowing(engine::Engine& engine);

// Opens the scene's pause panel if there is one, it is not open and the run's end does not show;
// true when it opened it.
bool pauseOnFocusLost(engine::Engine& engine);

} // namespace climb
