#pragma once
// The shots of a contact sheet: every screen of the game and every gadget family, each staged in a
// fresh game of its own (a returning player with coins, so the hub opens with no news window).

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace contactsheet {

struct Shot {
    std::string title;
    std::string scene;
    int framesBefore = 90;
    // Done after framesBefore frames (a button pressed, the camera moved); may be empty.
    std::function<void(engine::Engine&)> stage;
    int framesAfter = 0;
    // Held (the space key) from frame holdFrom for holdFrames frames; 0: never.
    int holdFrom = 0, holdFrames = 0;
};

std::vector<Shot> allShots();

} // namespace contactsheet
