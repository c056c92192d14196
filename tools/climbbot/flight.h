#pragma once
// Where a thrown ball goes: a ballistic flight stepped the way the physics steps it (velocity first,
// then position, 0.02 s a step), tried against the pieces the bot sees. It ends in a catcher, a
// death (death zone or lava), on a solid piece (where it would bounce), falling away, or still
// rising out of the top of the view: on past everything shown, towards the exit above.

#include "climbbot/sight.h"

#include <cstdint>

namespace climbbot {

enum class FlightEnd { Caught, Death, Blocked, Fell, Timeout, Above };

struct Flight {
    FlightEnd end = FlightEnd::Timeout;
    std::uint64_t catcher = 0; // the catcher reached (Caught)
    core::Vec2 launch{};       // the velocity it started with
    core::Vec2 at{};           // where the ball is when the flight ends
    float time = 0.0f;         // seconds in the air
    float apex = -1e9f;        // the highest the ball got
    int lever = -1;            // the lever whose solid piece stopped it (Blocked), or -1
    // Caught: whether the catch is sure: the ball's centre came inside the catcher's box across its
    // width, or it met an edge with nothing to take it instead (a neighbouring catcher) and no
    // graze (a step on it still lies in the box).
    bool squarely = false;
};

struct FlightRules {
    float gravity = -9.81f;
    float step = 0.02f;
    float maxTime = 3.0f;
    float fallBelow = 10.0f; // this far under the start, the flight is lost
    float track = 0.6f;      // moving catchers are followed this long, then thought to stay
    float ahead = 0.0f;      // seconds from the picture to the throw: moving pieces move on by then
};

// The flight from `from` at `velocity`. The catcher `leaving` (the one throwing, which the ball
// starts inside) catches again only once the ball has left it.
Flight predictFlight(const Sight& s, core::Vec2 from, core::Vec2 velocity, std::uint64_t leaving,
                     const FlightRules& rules = {});

// Whether a flight ends in a catcher at least `rise` above `fromY`.
bool climbs(const Flight& f, const Sight& s, float fromY, float rise = 1.0f);

} // namespace climbbot
