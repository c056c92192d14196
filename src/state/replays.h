#pragma once
// What the game asks of the app about replays: whether a best run is kept, and to watch it. The app
// provides one through the engine's services; a replay's own engine has none (no replay inside one).

namespace lc {

class Replays {
public:
    virtual ~Replays() = default;
    // A best run of this build and content is on file, or the climb being played has one.
    virtual bool hasBest() = 0;
    // Asks for the best run to be played after this frame; false when there is none to play.
    virtual bool watchBest() = 0;
};

} // namespace lc
