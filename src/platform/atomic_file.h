#pragma once
// Files replaced whole: written to a temporary file beside the target, flushed to disk, then
// renamed over it, so a crash leaves the old file or the new one, never half of one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Replaces `path` with `data`; only a regular file (or nothing) is replaced. On failure returns
// false and says why in `error`.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error);
bool writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& data,
                         std::string& error);
// The same for a file only its owner may read (mode 0600 from the first byte): secrets.
bool writePrivateFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error);

// The whole content of a regular file, or none when it is not one (a FIFO is never waited on),
// cannot be read or holds more than maxBytes.
std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = static_cast<std::size_t>(-1));

} // namespace platform
