#pragma once
// climbbot --windows: the timing windows of every chain template a scene's Manager lists (or of the
// templates named), measured in worker processes, printed, and written into the report's section.

#include "climbbot/run.h"

#include <string>
#include <vector>

namespace climbbot {

struct WindowsConfig {
    PlayConfig play;               // the scene, the content and assets folders
    std::vector<std::string> only; // templates to measure ("stages/s10"); empty: all the scene lists
    int jobs = 4;
    std::string report;  // the page to write the section into, or ""
    std::string command; // the line that made it, for the page
};

// Returns 0 when every template keeps its floors, 1 when some fall short (they are listed), 2 when
// a named template is not one the scene lists or the page cannot be written.
int measureWindows(const WindowsConfig& config);

} // namespace climbbot
