#pragma once
// Where a frame's input comes from: the player's devices (a window's mouse, touch, keys and pads),
// an input script standing in for the player, or the frames a run file recorded. The window loop,
// the headless loop and the replays all read their input through one of these.

#include "app/input_script.h"
#include "app/run_file.h"
#include "engine/input.h"

#include <cstddef>

namespace app {

class PointerTracker;

class InputSource {
public:
    // Nobody plays: the pointer stays up and no key is held.
    InputSource() = default;
    // The player's devices, as the window's events have told them.
    explicit InputSource(PointerTracker& devices) : devices_(&devices) {}
    // A script, placing the pointer in the canvas's units.
    explicit InputSource(const InputScript& script) : script_(&script) {}
    // The input a run file recorded, frame by frame.
    explicit InputSource(const RunFile& run) : run_(&run), current_(run.initial) {}

    // Before the first frame: the input a run file started from (nothing for the others).
    void start(engine::InputState& input) const;
    // Writes the input of `frame` (counted from 1) into `input`, whose screen size is already the
    // screen's. Returns the frame's time: the recorded one for a run file, else `dt`.
    double feed(long long frame, engine::InputState& input, double dt);

private:
    PointerTracker* devices_ = nullptr;
    const InputScript* script_ = nullptr;
    const RunFile* run_ = nullptr;
    RunInput current_;     // the run file's input in force
    std::size_t next_ = 0; // the run file's next change
};

} // namespace app
