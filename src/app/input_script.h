#pragma once
// Input scripts for headless runs: "FRAME POINTER SPACE [X Y]" per line, each change holding until
// the next line; '#' starts a comment. Frames count from 1, the first frame of the run. X Y place the
// pointer in the 1080 x 1920 canvas's units (from the top left, y down), so a script presses buttons
// as a finger does; a line without them leaves the pointer where it was.

#include "core/vec.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct InputChange {
    long long frame;
    bool pointer;
    bool space;
    core::Vec2 at{}; // canvas units, y down
};

class InputScript {
public:
    // Far more than any run needs: a change every frame for an hour is about 3 MiB.
    static constexpr size_t kMaxBytes = 16u << 20;

    // Reads a script; on a bad line returns nothing and sets error to "FILE:LINE: why".
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);
    static std::optional<InputScript> parse(const std::string& text, const std::string& name,
                                            std::string& error);

    // The state in force at a frame.
    InputChange at(long long frame) const;

private:
    std::vector<InputChange> changes_; // sorted by frame
    mutable size_t cursor_ = 0;
};

} // namespace app
