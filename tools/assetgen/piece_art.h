#pragma once
// The small level pieces' pictures: rubies, barrels, crates, bottles, bumpers, keys and doors,
// gravity switches, disposal grates, spawner pads, their effects, and the space backdrop.

#include <filesystem>

namespace assetgen {

// Draws every piece picture under root; returns how many could not be written.
int drawPiecePictures(const std::filesystem::path& root);

} // namespace assetgen
