#pragma once
// What the bot sees of a run in one frame, in world units: the ball, the solid pieces and death
// zones on screen, the thrusters (catchers) with their angles, the levers (flippers, gears) in the
// ball's activation radius, and the lava's surface. Plain data, so the bot's reasoning can be tried
// without a game.

#include "core/vec.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace climbbot {

// An outline in world space (closed, possibly concave) or a circle.
struct Shape {
    bool circle = false;
    core::Vec2 center{};
    float radius = 0.0f;
    std::vector<core::Vec2> outline;
    // Units a second it moves at, as seen (a lava drop sinking at its steady pace); still pieces 0.
    core::Vec2 velocity{};
};

enum class LeverKind { Flipper, Gear };

// A solid piece; `lever` is the index of the flipper or gear it belongs to, or -1.
struct Solid {
    Shape shape;
    int lever = -1;
};

// A thruster: its catch box, where it points and how hard it throws.
struct Catcher {
    std::uint64_t id = 0;  // stable while the thruster exists
    core::Vec2 position{}; // its centre, where a caught ball sits
    float rotation = 0.0f; // degrees; its up direction is (0, 1) turned by this
    core::Vec2 half{};     // half the catch box, along its own right and up
    float power = 20.0f;   // launch speed
    bool holding = false;  // the ball sits in it (its aiming line shows)
    bool inRadius = false; // listed by the activation radius
    // Movement seen over the last frame: units and degrees per second.
    core::Vec2 velocity{};
    float spin = 0.0f;
};

struct Lever {
    LeverKind kind = LeverKind::Flipper;
    core::Vec2 pivot{};
    float rotation = 0.0f;
    float reach = 0.0f; // how far its solid piece reaches from the pivot
    float spin = 0.0f;  // how fast it turned over the last frame, degrees per second
    bool inRadius = false;
};

struct Sight {
    bool alive = true;
    core::Vec2 ball{};
    core::Vec2 velocity{};
    float ballRadius = 0.35f;
    float lavaTop = -1e9f; // where the lava kills
    float lavaRise = 0.0f; // how fast it rose over the last frame, units per second
    // The view on screen: centre and half extents.
    core::Vec2 viewCenter{};
    core::Vec2 viewHalf{};
    // The highest the view reached over the last moment: what lies under it is known (the pieces
    // seen there are remembered among the others).
    float sightTop = -1e9f;
    // A camera zone is still opening the view (its extra size not yet nearly reached): more is about
    // to come into sight, above all at the top.
    bool widening = false;
    std::vector<Solid> solids;
    std::vector<Shape> deaths;
    std::vector<Catcher> catchers;
    std::vector<Lever> levers;
    std::vector<core::Vec2> magnets; // magnets in the radius that can still pull, by their centres
    // A burnable box is listed by the activation radius: holding burns it away.
    bool burning = false;
    // The centres of the barrels the activation radius lists: a press sets them off, throwing a
    // ball in flight that is near enough.
    std::vector<core::Vec2> barrels;
};

// The top of what is known: the view now, or higher where it was a moment ago.
float topOfSight(const Sight& s);

// The middle of the shaft at `at`: halfway between the nearest walls (tall, thin still pieces) on
// either side of it, or a shaft's half width from the one wall in sight; nothing with none.
std::optional<float> shaftMiddle(const Sight& s, core::Vec2 at);

// Turns (0, 1) by `degrees` counter-clockwise.
core::Vec2 upOf(float degrees);

// Distance from a point to a shape: 0 inside, else to the nearest edge.
float distanceTo(const Shape& s, core::Vec2 p);
// Whether a circle of radius r at p overlaps a catcher's box (at the catcher's current pose).
bool overlapsBox(core::Vec2 boxCenter, float rotation, core::Vec2 half, core::Vec2 p, float r);

} // namespace climbbot
