#pragma once
// Replacing a whole file: the bytes go to a fresh temporary file beside it, are flushed to disk and
// renamed over it, so a crash leaves the old file or the new one. Only a regular file (or nothing)
// is replaced: a device or a FIFO at the path is left alone.

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

// On failure returns false, says why in `error`, and leaves the path as it was. The new file has
// `mode` from its first byte (0600 for secrets): the temporary file is always made afresh.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                 int mode = 0644);

} // namespace core
