#pragma once
// A picture of a whole stage trial: the camera pulled back over the stage, with the ball's path
// drawn as a long trail. For looking at a stage and a proof, not for play.

#include "proofsearch/trial.h"

#include <filesystem>
#include <string>

namespace proof {

// Makes the ball's trail keep its points for the rest of the trial; call before stepping.
void keepWholePath(Trial& trial);

// Writes the trial's current frame, framing the stage from its base to above its goal.
bool writeOverview(Trial& trial, const std::filesystem::path& file, std::string& error);

} // namespace proof
