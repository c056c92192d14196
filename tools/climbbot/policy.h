#pragma once
// The bot's decisions: each frame, hold or not, from what it sees.
//
// In a thruster it throws only when the predicted flight, from the thruster's angle now and as it
// will be a frame later, ends in a catcher higher up; a spinning, swinging or riding thruster is
// waited for until it points right. A still thruster with no good throw, a long wait, or lava close
// below makes it take the best throw that does not die. In the air it holds to turn a gear that
// near the ball and to kick a flipper the ball lies on.

#include "climbbot/flight.h"
#include "climbbot/sight.h"

#include <cstdint>

namespace climbbot {

struct PolicyRules {
    float stillWait = 1.0f; // a thruster that has not moved this long will not point better
    float restWait = 1.5f;  // as long for one seen moving since the catch: a swing rests at its ends
    float cycleWait = 4.0f; // a moving thruster has shown its angles by now
    float longWait = 8.0f;  // after this long in one thruster, take the best throw seen again
    float lavaTime = 0.3f;  // lava this many seconds from the ball: throw now
    int kickFrames = 12;    // how long a flipper kick is held
    float kickAt = 0.8f;    // out this far along a flipper, the ball is kicked whatever comes
    float kickLean = 0.6f;  // a kick's lean from straight up towards the bar's normal (as seen in play)
    float kickRate = 9.0f;  // a kick's throw speed per unit out from the pivot (as seen in play)
    int kickRest = 24;      // frames between kicks, for the flipper to drop back
    // Seconds from a decision to the key (a player's reaction): a throw is judged by where the
    // thruster will be and point when the press lands. 0 for the exact bot.
    float lead = 0.0f;
    // Seconds either side of `lead` the press may land: a moving thruster is pressed for when its
    // throw climbs from the whole of that spread, while it shows its turn. 0 for the exact bot.
    float spread = 0.0f;
    // With the lava due before a moving thruster comes round again, a climb to a catcher with no way
    // on in sight is taken rather than waited past (the exact bot; the player's hands keep the
    // choices their shares were measured with).
    bool lastChance = true;
};

class Policy {
public:
    explicit Policy(PolicyRules rules = {}) : rules_(rules) {}

    // Hold or not for the coming frame; `dt` is the frame's length.
    bool decide(const Sight& s, float dt);
    // A new run.
    void reset();

    // How a predicted flight rates: a climb beats everything, a death loses to everything.
    static float rate(const Flight& f, const Sight& s, float fromY);

private:
    // Whether a catcher throws on from where it stands (or will move, so it may).
    static bool promising(const Sight& s, std::uint64_t catcher);
    bool inThruster(const Sight& s, const Catcher& holder, float dt);
    bool inAir(const Sight& s);
    // A barrel the radius lists whose blast, set off now, throws the ball into a catcher.
    bool blast(const Sight& s) const;

    PolicyRules rules_;
    std::uint64_t holder_ = 0;
    float waited_ = 0.0f, stillFor_ = 0.0f;
    float bestRate_ = -1e9f;
    bool moved_ = false; // the thruster holding the ball has moved since the catch
    int kick_ = 0, rest_ = 0;
};

} // namespace climbbot
