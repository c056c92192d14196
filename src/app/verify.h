#pragma once
// Verification of a run file: played again headless, in an engine of its own, it proves what it
// reached (scene, height, coins, frames) or says why it is refused: damaged, of another simulation
// or content, with frames of another length, or ending otherwise than it claims (its input or its
// claimed height edited).

#include "app/run_file.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace app {

struct Verdict {
    bool proven = false;
    // Proven: "scene=Volcano height=37 coins=5 frames=3600"; refused: why, in one line.
    std::string line;
    RunFile run; // as read (empty when it could not be read)
};

// Verifies `file` against the content in `contentDir`. With `trace`, every replayed frame's poses
// are written to it, one line per entity ("FRAME NAME X Y ROTATION ACTIVE"), to find where two
// builds part.
Verdict verifyRun(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                  std::FILE* trace = nullptr);

} // namespace app
