#include "engine/render/picture_check.h"

#include <cstdint>

namespace engine {

namespace {
std::uint32_t bigEndian(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
} // namespace

std::string pictureProblem(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The signature, then the header chunk: length 13, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR")
        return "not a PNG picture";
    const std::uint64_t w = bigEndian(bytes, 16), h = bigEndian(bytes, 20);
    if (w == 0 || h == 0) return "a PNG picture of no pixels";
    if (w * h > kMaxPicturePixels)
        return std::to_string(w) + " x " + std::to_string(h) + " pixels, more than the " +
               std::to_string(kMaxPicturePixels) + " a picture may have";
    return {};
}

} // namespace engine
