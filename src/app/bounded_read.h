#pragma once
// Reads a file the player names (an input script, a run file) up to a limit, in pieces, so a file
// that is not a regular one (a device, a pipe, a folder) or is too large is refused in one line
// instead of waited on or read for ever.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The whole file, or nothing with error "FILE: why" (`what` names the kind of file in the reason).
std::optional<std::string> readBounded(const std::filesystem::path& file, std::size_t maxBytes,
                                       const std::string& what, std::string& error);

} // namespace app
