#pragma once
// The content folder's identity, remembered between launches: hashing every content file at every
// exit costs a noticeable part of a short run, and the files rarely change. A small file in the
// data directory keeps the identity with a fingerprint of the folder (every file's name, size and
// time of change); while the fingerprint holds, the identity is read from it.

#include <filesystem>
#include <string>

namespace app {

// contentIdentity(contentDir), from `cacheFile` when the folder has not changed since it was written
// there; otherwise hashed and written to it.
std::string cachedContentIdentity(const std::filesystem::path& contentDir,
                                  const std::filesystem::path& cacheFile);

} // namespace app
