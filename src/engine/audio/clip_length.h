#pragma once
// How long a sound file plays, read without a sound device: headless sources keep in step by it,
// and a file that will not read is an error wherever the game runs.

#include <cstddef>
#include <string>

namespace engine {

// The largest sound file read (the longest music is a few MiB).
inline constexpr std::size_t kMaxSoundBytes = 32u << 20;

// Seconds of sound in a WAV or Ogg Vorbis file; negative when the file cannot be read (missing,
// not a regular file, over kMaxSoundBytes, damaged), with the reason in `error`.
double clipSeconds(const std::string& file, std::string& error);

} // namespace engine
