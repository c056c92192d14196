#include "climbbot/policy.h"

#include <algorithm>
#include <cmath>

namespace climbbot {

namespace {
constexpr float kClimbed = 1000.0f;
constexpr float kDied = -1000.0f;
constexpr float kSightNeeded = 8.0f;
constexpr float kGearAhead = 0.3f;   // a gear's pivot this close to the line of a throw bars it
constexpr float kStraightUp = 0.04f; // sideways over upwards: within about 2 degrees of vertical
constexpr float kBarrelReach = 2.0f; // a barrel going off throws a ball nearer than this
constexpr float kOffMiddle = 0.6f;   // a throw out of the top this far beside the shaft's middle misses on

Flight throwFrom(const Sight& s, const Catcher& c, core::Vec2 at, float rotation, float ahead = 0.0f) {
    FlightRules rules;
    rules.ahead = ahead;
    return predictFlight(s, at, upOf(rotation) * c.power, c.id, rules);
}
} // namespace

float Policy::rate(const Flight& f, const Sight& s, float fromY) {
    switch (f.end) {
    case FlightEnd::Caught:
        for (const Catcher& c : s.catchers)
            if (c.id == f.catcher) {
                const float gain = c.position.y - fromY;
                // A catcher no higher is a retry; an edge catch is a gamble.
                if (gain < 1.0f) return gain;
                return f.squarely ? kClimbed + gain : gain * 0.5f;
            }
        return 0.0f;
    case FlightEnd::Death:
        return kDied;
    case FlightEnd::Above:
        // On past everything shown: good for a throw straight up, the way out of every stage
        // (through its middle), below any catcher seen higher up; a slanted one is a guess.
        if (std::fabs(f.launch.x) > kStraightUp * f.launch.y) return 0.0f;
        // A view still opening is about to show what lies up there (a far catcher off the middle).
        if (s.widening) return 0.0f;
        // The next stage's entry sits in the middle of the shaft: a throw straight up beside it
        // meets the entry's gutter and falls back.
        if (const auto middle = shaftMiddle(s, f.at); middle && std::fabs(f.at.x - *middle) > kOffMiddle)
            return 0.0f;
        return topOfSight(s) - fromY >= kSightNeeded ? kClimbed + 0.5f : kClimbed + 0.25f;
    case FlightEnd::Fell:
        return -100.0f;
    default:
        // It bounces somewhere: the higher it stops, the better its chances.
        return std::min(f.at.y - fromY, f.apex - fromY) * 0.5f;
    }
}

bool Policy::promising(const Sight& s, std::uint64_t id) {
    for (const Catcher& c : s.catchers) {
        if (c.id != id) continue;
        // One that turns or travels will point elsewhere; a still one must throw on by itself.
        if (std::fabs(c.spin) > 1.0f || std::hypot(c.velocity.x, c.velocity.y) > 0.05f) return true;
        const Flight f = throwFrom(s, c, c.position, c.rotation);
        // Seen from the catcher the ball is in, what is above the view is unknown.
        if (f.end != FlightEnd::Above && rate(f, s, c.position.y) >= kClimbed) return true;
        if (f.end != FlightEnd::Timeout && f.end != FlightEnd::Above) return false;
        // Its way on is out of sight: of a row of catchers side by side, the middle one is the
        // likeliest to have one.
        float sum = 0.0f;
        int n = 0;
        for (const Catcher& o : s.catchers)
            if (std::fabs(o.position.y - c.position.y) < 0.5f) {
                sum += o.position.x;
                ++n;
            }
        const float middle = sum / static_cast<float>(n);
        for (const Catcher& o : s.catchers)
            if (std::fabs(o.position.y - c.position.y) < 0.5f &&
                std::fabs(o.position.x - middle) < std::fabs(c.position.x - middle) - 0.5f)
                return false;
        return true;
    }
    return false;
}

void Policy::reset() {
    holder_ = 0;
    waited_ = stillFor_ = 0.0f;
    bestRate_ = -1e9f;
    kick_ = rest_ = 0;
}

bool Policy::decide(const Sight& s, float dt) {
    if (!s.alive) return false;
    for (const Catcher& c : s.catchers)
        if (c.holding) {
            kick_ = rest_ = 0;
            // A burnable box near the ball bars its way: throwing at it with the hold kept on burns
            // it, the ball bouncing under it until it is gone.
            if (s.burning) return true;
            return inThruster(s, c, dt);
        }
    holder_ = 0;
    return inAir(s);
}

bool Policy::inThruster(const Sight& s, const Catcher& h, float dt) {
    if (h.id != holder_) {
        holder_ = h.id;
        waited_ = stillFor_ = 0.0f;
        bestRate_ = -1e9f;
        moved_ = false;
    }
    waited_ += dt;
    const bool moving = std::fabs(h.spin) > 1.0f || std::hypot(h.velocity.x, h.velocity.y) > 0.05f;
    stillFor_ = moving ? 0.0f : stillFor_ + dt;
    moved_ = moved_ || moving;

    // The throw happens at the next physics step after the press lands: then, or a frame later.
    // A thruster is thought to keep turning and travelling as it does now.
    const float lead = rules_.lead;
    const core::Vec2 at = lead > 0.0f ? h.position + h.velocity * lead : h.position;
    const float turned = lead > 0.0f ? h.rotation + h.spin * lead : h.rotation;
    const Flight now = throwFrom(s, h, at, turned, lead);
    const Flight next = throwFrom(s, h, at + h.velocity * dt, turned + h.spin * dt, lead);
    const float rNow = rate(now, s, h.position.y), rNext = rate(next, s, h.position.y);
    const float worse = std::min(rNow, rNext);
    // A gear barring the way straight over a thruster that stays put is knocked aside by throwing
    // at once, while it still turns from the last pass, and turned on by the hold in the air.
    if (!moved_ && now.end == FlightEnd::Blocked && now.lever >= 0) {
        const Lever& l = s.levers[static_cast<size_t>(now.lever)];
        const core::Vec2 up = upOf(h.rotation), d = l.pivot - h.position;
        if (l.kind == LeverKind::Gear && std::fabs(l.spin) < 1.0f &&
            std::fabs(d.x * up.y - d.y * up.x) < kGearAhead)
            return true;
    }
    // With a player's hands the press lands anywhere in the spread of his reactions: while a
    // moving thruster shows its turn, a throw is pressed for the middle of a good window, not its edge.
    const float gap = h.position.y - s.ballRadius - s.lavaTop;
    const float rise = std::max(s.lavaRise, 0.05f);
    const bool lavaClose = gap < rise * (rules_.lavaTime + lead);
    // The lava will be here before the thruster comes round again: a climb now is the last one.
    const float turn = moving && std::fabs(h.spin) > 1.0f
                           ? std::min(360.0f / std::fabs(h.spin), rules_.cycleWait)
                           : rules_.cycleWait;
    const bool lastChance = rules_.lastChance && gap < rise * (turn + lead);
    if (worse >= kClimbed && moving && rules_.spread > 0.0f && waited_ < rules_.cycleWait && !lavaClose)
        for (const float early : {-rules_.spread, rules_.spread}) {
            const float t = lead + early;
            const Flight f = throwFrom(s, h, h.position + h.velocity * t, h.rotation + h.spin * t, t);
            if (rate(f, s, h.position.y) < kClimbed) return false;
        }
    if (worse >= kClimbed) {
        // A catcher with no way on from it is taken only when nothing better can come.
        auto onward = [&](const Flight& f) { return f.end != FlightEnd::Caught || promising(s, f.catcher); };
        if (onward(now) && onward(next)) return true;
        // One that moved lately may move again (a swing pauses at its ends).
        if (stillFor_ >= rules_.stillWait || waited_ >= rules_.cycleWait) return true;
        return lavaClose || lastChance;
    }

    const bool fired = [&] {
        if (worse <= kDied) return false;
        // A swing's rest at an end is not its last word (the longest rest is 1.2 s).
        const float still = moved_ ? rules_.restWait : rules_.stillWait;
        if (stillFor_ >= still && waited_ >= rules_.stillWait) return true;
        if (lavaClose) return worse >= bestRate_ - 0.5f;
        if (waited_ >= rules_.longWait) return worse >= bestRate_ - 0.5f;
        return false;
    }();
    bestRate_ = std::max(bestRate_, worse);
    return fired;
}

bool Policy::inAir(const Sight& s) {
    if (kick_ > 0) {
        --kick_;
        if (kick_ == 0) rest_ = rules_.kickRest;
        return true;
    }
    if (rest_ > 0) --rest_;

    // A flipper the ball lies on, or rolls along slowly.
    if (rest_ == 0) {
        const float speed = std::hypot(s.velocity.x, s.velocity.y);
        for (const Solid& solid : s.solids) {
            if (solid.lever < 0) continue;
            const Lever& l = s.levers[static_cast<size_t>(solid.lever)];
            if (l.kind != LeverKind::Flipper || !l.inRadius) continue;
            // Where the ball will have rolled to when the press lands: on the bar then or now.
            const core::Vec2 ball = rules_.lead > 0.0f ? s.ball + s.velocity * rules_.lead : s.ball;
            const float near = s.ballRadius + 0.15f;
            if (distanceTo(solid.shape, s.ball) >= near && distanceTo(solid.shape, ball) >= near) continue;
            if (speed >= 6.0f) continue;
            // The kick throws the ball off the bar, faster the farther out it lies; the bot kicks
            // when that throw climbs, or at the last at the tip before the ball rolls off.
            const core::Vec2 along = ball - l.pivot;
            const float out = std::hypot(along.x, along.y);
            if (out < 1e-3f) continue;
            core::Vec2 normal{-along.y / out, along.x / out};
            if (normal.y < 0.0f) normal = -normal;
            core::Vec2 dir = normal * rules_.kickLean + core::Vec2{0.0f, 1.0f};
            dir = dir / std::hypot(dir.x, dir.y);
            const Flight kick = predictFlight(s, ball, dir * (rules_.kickRate * out), 0);
            // Only a catcher in sight counts: a kick falls short of anything out of sight.
            if ((kick.end == FlightEnd::Caught && rate(kick, s, ball.y) >= kClimbed) ||
                out >= rules_.kickAt * l.reach) {
                kick_ = rules_.kickFrames - 1;
                return true;
            }
        }
    }
    if (s.burning) return true; // the fire only burns while the hold lasts
    if (blast(s)) return true;
    // A gear near the ball is turned for as long as the ball is near: a gear across the way then
    // stands aside, and one the ball lies on tips it off towards the side it turns to.
    for (const Lever& l : s.levers)
        if (l.kind == LeverKind::Gear && l.inRadius) return true;
    // A magnet above the ball in the radius lifts it: it is held for as long as it pulls upward
    // (a breakable one bursts and lets the ball fly on); one below would only drag it down.
    for (const core::Vec2& m : s.magnets)
        if (m.y > s.ball.y + 0.2f) return true;
    return false;
}

bool Policy::blast(const Sight& s) const {
    // Where the ball will be when the press lands; a barrel nearer than its reach then throws it
    // away from its centre, harder the nearer, keeping half of the ball's speed.
    const float t = rules_.lead;
    const core::Vec2 g{0.0f, -9.81f};
    const core::Vec2 at = s.ball + s.velocity * t + g * (0.5f * t * t);
    const core::Vec2 v = s.velocity + g * t;
    for (const core::Vec2& b : s.barrels) {
        const core::Vec2 off = at - b;
        const float d = std::hypot(off.x, off.y);
        if (d < 1e-3f || d >= kBarrelReach) continue;
        const core::Vec2 thrown = v * 0.5f + off * ((25.0f - 10.0f * d) / d);
        FlightRules rules;
        rules.ahead = t;
        if (rate(predictFlight(s, at, thrown, 0, rules), s, at.y) >= kClimbed) return true;
    }
    return false;
}

} // namespace climbbot
