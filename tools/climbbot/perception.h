#pragma once
// Reads the picture of a run the way a player sees it: what the camera shows, the gadgets in the
// ball's activation radius, and how the thrusters moved since the last look. It only looks: nothing
// in the game is changed, and nothing is run ahead.

#include "climbbot/sight.h"

#include <cstdint>
#include <deque>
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
    void forget();

private:
    struct Seen {
        core::Vec2 position{};
        float rotation = 0.0f;
        long stamp = 0;
    };
    // What was on screen a moment ago and still stands there: still pieces, death zones and
    // thrusters, by collider and shape, with the look that last saw them.
    template <class T> struct Kept {
        T what;
        long stamp = 0;
    };
    void remember(Sight& s);

    std::map<std::uint64_t, Seen> seen_;
    std::map<std::uint64_t, Kept<Solid>> solids_;
    std::map<std::uint64_t, Kept<Shape>> deaths_;
    std::map<std::uint64_t, Kept<Catcher>> catchers_;
    std::deque<float> tops_; // the view's top over the last moment
    long looks_ = 0;
    std::optional<float> lavaTop_;
    std::optional<core::Vec2> lastBall_;
};

} // namespace climbbot
