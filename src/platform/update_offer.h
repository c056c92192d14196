#pragma once
// The update offer file that makes the local in-app update offer a newer version:
//
//   { "version": 42, "size": 31457280, "completes": true, "frames": 120 }
//
// version: the offered version (a positive integer); size: its download size in bytes;
// completes: whether the download finishes (false: it fails half way); frames: how many frames
// the download takes (optional, 120 by default).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An offer is a few fields; a larger file is not read at all.
inline constexpr std::size_t kMaxOfferBytes = 64u << 10;

struct UpdateOffer {
    int version = 0;
    std::int64_t sizeBytes = 0;
    bool completes = true;
    int downloadFrames = 120;
};

// The offer in `text`, or none with the reason in `why`.
std::optional<UpdateOffer> parseUpdateOffer(std::string_view text, std::string& why);
// The offer in a file; a missing or malformed file is ignored with a warning.
std::optional<UpdateOffer> loadUpdateOffer(const std::filesystem::path& file);

} // namespace platform
