/*
 * Writes samples as a WAV file: a 44-byte header, then the samples as 16-bit integers, low byte
 * first.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen {

namespace {
void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::ofstream& f, std::uint16_t v) {
    f.put(static_cast<char>(v & 0xff));
    f.put(static_cast<char>(v >> 8));
}
} // namespace

bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::error_code ec;
    // The error is not reported here; a folder that is still absent makes the open below fail.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary);
    if (!f) return false;
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The size leaves out the first 8 bytes: 22050 samples give 44100 data bytes and 44136 here.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, kSampleRate);
    put32(f, kSampleRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (float s : samples) {
        // Clamping comes first so that loud mixes flatten at 32767 instead of wrapping round.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(f, static_cast<std::uint16_t>(v));
    }
    // A failed write leaves the stream in a failed state, so one test covers the earlier ones.
    return static_cast<bool>(f);
}

} // namespace assetgen
