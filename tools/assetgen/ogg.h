#pragma once
// Sound files as both builds play them: Ogg Vorbis, mono at the clips' rate.

#include <filesystem>
#include <string_view>
#include <vector>

namespace assetgen {

// Encodes samples in [-1, 1] (clipped) as Ogg Vorbis; false on failure.
bool writeOgg(const std::filesystem::path& file, const std::vector<float>& samples);

// Writes the clip `path` (such as "Sounds/coin") under root as root/Sounds/coin.ogg and removes an
// uncompressed copy an older generator left there, so the game never finds two; false on failure.
bool writeSound(const std::filesystem::path& root, std::string_view path, const std::vector<float>& samples);

} // namespace assetgen
