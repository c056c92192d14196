#pragma once
// Reads the picture of a run the way a player sees it: what the camera shows, the gadgets in the
// ball's activation radius, and how the thrusters moved since the last look. It only looks: nothing
// in the game is changed, and nothing is run ahead.

#include "climbbot/sight.h"

#include <cstdint>
#include <map>
#include <optional>

namespace engine {
class Engine;
}

namespace climbbot {

class Perception {
public:
    // Looks at the current frame; `dt` is the time since the last look.
    Sight look(engine::Engine& engine, float dt);
    // Forgets what it saw (a new run).
    void forget() {
        seen_.clear();
        lavaTop_.reset();
    }

private:
    struct Seen {
        core::Vec2 position{};
        float rotation = 0.0f;
        long stamp = 0;
    };
    std::map<std::uint64_t, Seen> seen_;
    long looks_ = 0;
    std::optional<float> lavaTop_;
};

} // namespace climbbot
