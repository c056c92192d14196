#pragma once
// The sound generator's building blocks: tones, noise, plucked notes and mixing, at kSampleRate.

#include <cstdint>
#include <vector>

namespace assetgen {

// A tone whose pitch slides from f0 to f1 with a quick attack and an exponential fade.
std::vector<float> blip(float seconds, float f0, float f1, float decay, float level);
// Filtered noise with a quick attack and an exponential fade; `bright` 0..1 opens the filter.
std::vector<float> hiss(float seconds, float decay, float level, float bright, std::uint32_t seed);
// A plucked note with a soft body that fades to silence by its end.
std::vector<float> pluck(float seconds, float f, float level);
// Adds s into `into` starting `at` seconds in, growing it as needed.
void add(std::vector<float>& into, const std::vector<float>& s, float at);
// a with b added `at` seconds in.
std::vector<float> mixed(std::vector<float> a, const std::vector<float>& b, float at = 0.0f);

} // namespace assetgen
