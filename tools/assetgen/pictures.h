#pragma once
// Every sprite the content uses, drawn from shapes.

#include <filesystem>

namespace assetgen {

// Draws every picture under root; returns how many failed to save.
int drawPictures(const std::filesystem::path& root);

} // namespace assetgen
