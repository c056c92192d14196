#pragma once
// What the game asks of the app about replays: whether a best run is kept, and to watch it. The app
// provides one through the engine's services; a replay's own engine has none (no replay inside one).

namespace lc {

class Replays {
public:
    virtual ~Replays() = default;
    // A best run is on file (whether it still plays is known only when it is opened).
    virtual bool hasBest() const = 0;
    // Asks for the best run to be played after this frame; false when there is none to play.
    virtual bool watchBest() = 0;
};

} // namespace lc
