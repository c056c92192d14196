#pragma once
// Mono 16-bit PCM WAV files.

#include <filesystem>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

// Writes samples in [-1, 1] (clipped); false on failure.
bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples);

} // namespace assetgen
