#pragma once
// How long a sound file plays, read without a sound device: headless sources keep in step by it,
// and a file that will not read is an error wherever the game runs.

#include <string>

namespace engine {

// Seconds of sound in a WAV or Ogg Vorbis file; negative when the file cannot be read, with the
// reason in `error`.
double clipSeconds(const std::string& file, std::string& error);

} // namespace engine
