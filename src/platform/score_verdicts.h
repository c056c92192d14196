#pragma once
// What the online boards said of the player's scores: a board replays the run of every score, and
// may refuse it (a run it cannot prove, another account's). The game shows the reason on the
// leaderboard screen and on a game-over screen that is up when it arrives. Found through the
// engine's services; missing when the game plays offline (the local boards refuse nothing).

#include <string>

namespace platform {

class ScoreVerdicts {
public:
    virtual ~ScoreVerdicts() = default;
    // The server's reason for refusing the player's last score; empty when none was refused or a
    // later score has been accepted since.
    virtual std::string lastRefusal() const = 0;
    // How many scores have been refused so far: a screen tells a refusal that came while it was up
    // from one it found.
    virtual int refusals() const = 0;
};

} // namespace platform
