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

// Frames to play, then something done (a button pressed, the camera moved; may be empty).
struct Step {
    int frames = 0;
    std::function<void(engine::Engine&)> then;
};

struct Shot {
    std::string title;
    std::string scene;
    std::vector<Step> steps; // played in order; the picture is taken a frame after the last
    // Held (the space key) from frame holdFrom for holdFrames frames; 0: never.
    int holdFrom = 0, holdFrames = 0;
};

std::vector<Shot> allShots();

} // namespace contactsheet
