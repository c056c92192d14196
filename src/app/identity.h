#pragma once
// Which game a run file belongs to: the simulation's version and the content folder's files. Every
// build of one source tree, native or in a browser, plays a run alike; code that differs, or content
// that differs in any file, plays it differently, so a run file from either is refused rather than
// played wrong.

#include <filesystem>
#include <string>

namespace app {

// 16 hex digits from the game's code, the build settings and the physics library's version (the
// same in the native and the browser build of one source tree).
std::string simulationIdentity();
// 16 hex digits from every file under the content folder (names and bytes, in sorted order).
std::string contentIdentity(const std::filesystem::path& contentDir);

} // namespace app
