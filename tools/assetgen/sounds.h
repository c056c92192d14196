#pragma once
// Every sound the content uses, synthesised.

#include <filesystem>

namespace assetgen {

// Writes every clip under root; returns how many failed.
int makeSounds(const std::filesystem::path& root);

} // namespace assetgen
