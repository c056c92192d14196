#include "climbbot/flight.h"

#include <algorithm>
#include <cmath>

namespace climbbot {

namespace {
core::Vec2 catcherAt(const Catcher& c, float t, const FlightRules& rules) {
    const float k = std::min(t + rules.ahead, rules.track + rules.ahead);
    return c.position + c.velocity * k;
}
// A turning lever is thought to keep turning as it turns now: rather than turning its piece, the
// point is turned back about the pivot by as much.
core::Vec2 turnedBack(const Sight& s, const Solid& solid, core::Vec2 q, float t) {
    if (solid.lever < 0) return q;
    const Lever& l = s.levers[static_cast<size_t>(solid.lever)];
    if (l.spin == 0.0f) return q;
    const float a = -l.spin * t * 3.14159265358979f / 180.0f;
    const core::Vec2 d = q - l.pivot;
    return l.pivot + core::Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}
// A ball touching a box's edge is caught all the same; the gamble is a neighbouring thruster
// taking it instead, a graze the next physics step has already left, or a spinning box whose edge
// has turned away by the time the ball arrives (its turn is not followed). So an edge catch counts
// as a sure one on a thruster that does not turn, when the ball, a step on, still lies in its box
// and no other thruster stands within reach of it.
bool edgeHolds(const Sight& s, const Catcher& c, core::Vec2 p, core::Vec2 v, float t,
               const FlightRules& rules) {
    constexpr float kNeighbourReach = 1.0f;
    if (std::fabs(c.spin) > 1.0f) return false;
    const core::Vec2 on = p + core::Vec2{v.x, v.y + rules.gravity * rules.step} * rules.step;
    if (!overlapsBox(catcherAt(c, t + rules.step, rules), c.rotation, c.half, on, s.ballRadius)) return false;
    for (const Catcher& o : s.catchers)
        if (o.id != c.id &&
            overlapsBox(catcherAt(o, t, rules), o.rotation, o.half, p, s.ballRadius + kNeighbourReach))
            return false;
    return true;
}
} // namespace

Flight predictFlight(const Sight& s, core::Vec2 from, core::Vec2 velocity, std::uint64_t leaving,
                     const FlightRules& rules) {
    Flight f;
    f.launch = velocity;
    core::Vec2 p = from, v = velocity;
    bool inLeaving = leaving != 0;
    const float r = s.ballRadius;
    f.apex = p.y;
    for (float t = rules.step; t <= rules.maxTime + 1e-6f; t += rules.step) {
        v.y += rules.gravity * rules.step;
        const core::Vec2 prev = p;
        p = p + v * rules.step;
        f.apex = std::max(f.apex, p.y);
        f.at = p;
        f.time = t;
        // Solid pieces stop the ball anywhere along the step (the ball is swept); check halfway too.
        for (const core::Vec2 q : {(prev + p) * 0.5f, p})
            for (const Solid& solid : s.solids)
                if (distanceTo(solid.shape, turnedBack(s, solid, q, t + rules.ahead)) < r) {
                    f.end = FlightEnd::Blocked;
                    f.at = q;
                    f.lever = solid.lever;
                    return f;
                }
        for (const Shape& d : s.deaths)
            if (distanceTo(d, p - d.velocity * (t + rules.ahead)) < r) {
                f.end = FlightEnd::Death;
                return f;
            }
        if (p.y - r < s.lavaTop) {
            f.end = FlightEnd::Death;
            return f;
        }
        for (const Catcher& c : s.catchers) {
            const bool over = overlapsBox(catcherAt(c, t, rules), c.rotation, c.half, p, r);
            if (c.id == leaving) {
                if (!over) inLeaving = false;
                if (inLeaving) continue;
            }
            if (over) {
                f.end = FlightEnd::Caught;
                f.catcher = c.id;
                const core::Vec2 up = upOf(c.rotation), d = p - catcherAt(c, t, rules);
                f.squarely =
                    std::fabs(d.x * up.y - d.y * up.x) <= c.half.x || edgeHolds(s, c, p, v, t, rules);
                return f;
            }
        }
        if (v.y > 0.0f && p.y - r > topOfSight(s) + 1.0f && s.viewHalf.y > 0.0f) {
            f.end = FlightEnd::Above;
            return f;
        }
        if (p.y < from.y - rules.fallBelow) {
            f.end = FlightEnd::Fell;
            return f;
        }
    }
    f.end = FlightEnd::Timeout;
    return f;
}

bool climbs(const Flight& f, const Sight& s, float fromY, float rise) {
    if (f.end != FlightEnd::Caught) return false;
    // Height is judged from the catcher's position as seen, not where it had moved by the catch;
    // an id not in sight gives false.
    for (const Catcher& c : s.catchers)
        if (c.id == f.catcher) return c.position.y >= fromY + rise;
    return false;
}

} // namespace climbbot
