#pragma once
// Finding known clips in a recording of the game's sound: where each one starts and how loud.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace soundtest {

// Mono samples in [-1, 1] at 22 050 Hz, the rate of the game's clips.
using Samples = std::vector<float>;
constexpr int kRate = 22050;

// A mono Ogg Vorbis clip as written by the asset generator, decoded; nothing when it will not read.
std::optional<Samples> readOgg(const std::filesystem::path& file);
// Raw signed 16-bit stereo at 44 100 Hz (SDL_mixer's default device, which the disk driver
// writes), as its left channel at 22 050 Hz.
std::optional<Samples> readDiskRecording(const std::filesystem::path& file);

struct Found {
    std::size_t at = 0; // sample where the clip starts
    float match = 0.0f; // normalised correlation of the clip's opening with the recording there
    float gain = 0.0f;  // the clip's level there, by least squares
};

// The best place for the clip's opening in the recording, searching starts from `from` to `to`,
// and the clip's gain there over its first `span` samples (the whole clip when 0).
Found find(const Samples& recording, const Samples& clip, std::size_t from, std::size_t to,
           std::size_t span = 0);

// Removes a looping clip started at `at` with `gain` from the recording.
void subtractLoop(Samples& recording, const Samples& loop, std::size_t at, float gain);

} // namespace soundtest
