#pragma once
// Which game a run file belongs to: the program's own bytes and the content folder's files. Two
// builds that differ in any code, or content that differs in any file, play a run differently, so a
// run file from either is refused rather than played wrong.

#include <filesystem>
#include <string>

namespace app {

// 16 hex digits from the running program's file; from the version when it cannot be read.
std::string buildIdentity();
// 16 hex digits from every file under the content folder (names and bytes, in sorted order).
std::string contentIdentity(const std::filesystem::path& contentDir);

} // namespace app
