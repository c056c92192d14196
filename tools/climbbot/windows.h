#pragma once
// How much slack a stage's timing gives: the exact bot climbs a stage alone from one of its entries,
// then each press it made is tried again moved earlier and later, frame by frame (its release moved
// with it, every other key as the bot has it), to find the frames by which it may land off and the
// stage still be climbed with no extra try; and tried once left out, to see whether a press that
// never comes costs the ball its life.

#include "climbbot/stage_trial.h"

#include <functional>
#include <string>
#include <vector>

namespace climbbot {

// A press: the key down from frame `at` up to (not including) `until`, counted from the placing.
struct Press {
    long long at = 0, until = 0;
};

// The presses in a frame-by-frame record of the key.
std::vector<Press> pressesOf(const std::vector<bool>& keys);

// What a press left out does: nothing lasting, the ball falls out under the stage, or it dies.
enum class Miss { Harmless, Lost, Killed };
const char* missName(Miss m);

struct PressWindow {
    Press press;
    // The shifts (frames; earliest <= 0 <= latest) the press may land by and the stage still be
    // climbed, every shift between them too. At the reach, it may land further off still.
    int earliest = 0, latest = 0;
    Miss miss = Miss::Harmless;
    int width() const { return latest - earliest + 1; }
};

// One entry of one stage, mirrored or not, as the bot found it (its presses made a tap long at least).
struct PlaceWindows {
    StagePlace place;
    bool climbed = false;   // the exact bot climbed it by itself
    bool repeatable = true; // replaying its keys climbed it again on the same frame, as many throws
    std::string end;        // when not climbed: "dead", "fell" or "timeout"
    long long frames = 0;   // the frames its climb took
    int throws = 0;         // how often the ball left a thruster on the way
    std::vector<PressWindow> presses;
};

struct WindowRules {
    int reach = 20;              // shifts are tried up to this many frames either way
    long long climbLimit = 1800; // the bot's own climb must be done by then (30 s)
    long long slack = 600;       // a moved press may take this much longer to climb
    long long missWatch = 180;   // a press left out: frames after its release the ball is watched
    long long settle = 30;       // frames the ball rests on the entry before the bot may press
    long long tap = 6;           // a person's shortest press (0.1 s): the bot's own last this long
    long long letGo = 2;         // frames a moved press's key stays up before throws count again
};

// The contiguous run of shifts around 0 for which `climbs(shift)` holds, tried outwards up to
// `reach` each way (shift 0 is the press as made and is taken as climbing).
void windowOf(const std::function<bool(int)>& climbs, int reach, int& earliest, int& latest);

// Plays one place with the exact bot, then moves and leaves out each of its presses.
PlaceWindows measurePlace(StageTrial& trial, const StagePlace& place, const WindowRules& rules = {});

} // namespace climbbot
