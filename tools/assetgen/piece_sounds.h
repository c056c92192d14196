#pragma once
// The small level pieces' sounds and the extra music loops the backdrop switch picks from.

#include <filesystem>

namespace assetgen {

// Synthesises every piece sound and loop under root; returns how many could not be written.
int makePieceSounds(const std::filesystem::path& root);

} // namespace assetgen
