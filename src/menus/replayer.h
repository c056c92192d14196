#pragma once
// Replayer: the "Watch best run" button of the hub and the game-over screen. It asks the app to play
// the best climb back; with no best run yet (or where replays are not offered, such as inside a
// replay) the button is shown dimmed and a press only says so in the log.

#include "engine/behaviour.h"

namespace lc {

class Replayer : public engine::Behaviour {
public:
    void start() override;
    // Plays the best run back after this frame; logs why not when there is none.
    void Watch();
};

} // namespace lc
