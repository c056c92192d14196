#include "engine/audio/clip_length.h"

#include "core/regular_file.h"

#include <SDL.h>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// An Ogg Vorbis file's length from its pages: the identification header (the first packet) holds
// the sample rate, and the last page's granule position is the number of samples. A file that does
// not end on a whole page marked as the stream's end was cut.
double oggSeconds(const std::string& bytes, std::string& error) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    constexpr std::size_t kPageHeader = 27;
    std::uint32_t rate = 0;
    std::int64_t samples = -1;
    bool ended = false;
    std::size_t at = 0;
    while (at + kPageHeader <= bytes.size() && std::memcmp(&b[at], "OggS", 4) == 0) {
        const unsigned char* page = &b[at];
        const std::size_t segments = page[26];
        if (at + kPageHeader + segments > bytes.size()) break;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += page[kPageHeader + i];
        const std::size_t bodyAt = at + kPageHeader + segments;
        if (bodyAt + body > bytes.size()) break;
        // The identification header: packet type 1, "vorbis", version, channels, rate.
        if (rate == 0 && body >= 16 && b[bodyAt] == 1 && std::memcmp(&b[bodyAt + 1], "vorbis", 6) == 0)
            rate = le32(&b[bodyAt + 12]);
        const std::int64_t granule =
            static_cast<std::int64_t>(le32(page + 6)) | (static_cast<std::int64_t>(le32(page + 10)) << 32);
        if (granule >= 0) samples = granule;
        ended = (page[5] & 0x04) != 0; // the page that ends the stream
        at = bodyAt + body;
    }
    if (at != bytes.size() || !ended || rate == 0 || samples < 0) {
        error = "not a whole Ogg Vorbis file";
        return -1.0;
    }
    return static_cast<double>(samples) / rate;
}

} // namespace

double clipSeconds(const std::string& file, std::string& error) {
    // A sound is read whole, so a FIFO or a device at its path must not hold the game, nor a huge
    // file fill its memory.
    const core::FileRead read = core::readRegularFile(file, kMaxSoundBytes);
    if (read.status != core::FileStatus::Ok) {
        error =
            read.status == core::FileStatus::TooLarge ? "larger than the 32 MiB a sound may be" : read.error;
        return -1.0;
    }
    const std::string& bytes = read.bytes;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return oggSeconds(bytes, error);
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav, &buffer,
                        &length)) {
        error = SDL_GetError();
        return -1.0;
    }
    const double frame = wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8.0);
    SDL_FreeWAV(buffer);
    return wav.freq > 0 && frame > 0 ? length / (frame * wav.freq) : 0.0;
}

} // namespace engine
