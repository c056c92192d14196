#pragma once
// The game's frames are always 1/60 s long, whatever the display shows: a window or a page turns
// the wall time between its pictures into a whole number of game frames. So the game plays the
// same at 30, 60 or 144 pictures a second, a run file needs no frame times, and a run recorded in
// a browser plays frame for frame the same in the native game.

namespace app {

class FrameClock {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // At most this many frames for one picture after a stall (as the engine caps its steps).
    static constexpr int kMaxFrames = 20;

    // The game frames due for `seconds` of wall time since the last picture. A picture a little
    // early still gets its frame (a 60 Hz display's jitter does not drop or double one); what is
    // owed or run ahead carries over.
    int advance(double seconds);
    // The wall time from the last picture until the next game frame is due: a picture before then
    // would get none.
    double secondsToNext() const;

private:
    double owed_ = 0.0;
};

} // namespace app
