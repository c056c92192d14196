#pragma once
// The timing windows gathered per stage template: the narrowest press over all its entries, mirrored
// and not, whether a press left out kills, the floors the stage's groups set, and the report's
// section ("## Timing windows") that lists them.

#include "climbbot/windows.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace climbbot {

// A place's windows as one line of text and back (for the worker processes).
std::string placeText(const PlaceWindows& p);
std::optional<PlaceWindows> placeFromText(const std::string& text);

struct StageWindows {
    std::string stage;
    std::vector<int> groups; // 0 for StagesG
    std::vector<PlaceWindows> places;
};

// What a stage's groups ask: a press at least this many frames wide, and whether a press left out
// may kill. StagesG joins group 1 in a run, so it is held to group 1's floors.
struct Floors {
    int window = 5;
    bool missMayKill = true;
};
Floors floorsOf(const std::vector<int>& groups);

// Where a stage falls short of its floors (a window too narrow, a miss that kills, an entry the bot
// could not climb), one phrase each; none when it keeps them.
std::vector<std::string> shortfalls(const StageWindows& s);

// The report's section: the command, one row a stage and notes naming the stages under the floors.
std::string windowsSection(const std::vector<StageWindows>& stages, const std::string& command, int reach);
extern const char* const kWindowsHeading;

} // namespace climbbot
