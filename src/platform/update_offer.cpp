/*
 * Reads an update offer from a small JSON file and accepts it only if its fields pass their
 * checks. `loadUpdateOffer` screens the file by type and size, reads it and hands the text to
 * `parseUpdateOffer`, which stops at the first problem and explains it in `why`. The loader logs a
 * warning for each refusal and returns no offer.
 */
#include "platform/update_offer.h"

#include "core/log.h"
#include "platform/atomic_file.h"

#include <nlohmann/json.hpp>

namespace platform {

std::optional<UpdateOffer> parseUpdateOffer(std::string_view text, std::string& why) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    // Refusing unknown fields means a misspelt "frame" is reported instead of quietly leaving the
    // default of 120 frames.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "version" && it.key() != "size" && it.key() != "completes" && it.key() != "frames") {
            why = "unknown field \"" + it.key() + "\"";
            return std::nullopt;
        }
    }
    UpdateOffer offer;
    // The order matters: presence, then type, then range, since `get` throws on a value that is
    // not a number. The range is tested in 64 bits before narrowing to int, so 3000000000 is
    // refused, not cut down.
    if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<std::int64_t>() < 1 ||
        j["version"].get<std::int64_t>() > 2'000'000'000) {
        why = "\"version\" must be a positive integer";
        return std::nullopt;
    }
    offer.version = j["version"].get<int>();
    if (!j.contains("size") || !j["size"].is_number_integer() || j["size"].get<std::int64_t>() < 0) {
        why = "\"size\" must be a number of bytes";
        return std::nullopt;
    }
    offer.sizeBytes = j["size"].get<std::int64_t>();
    if (!j.contains("completes") || !j["completes"].is_boolean()) {
        why = "\"completes\" must be true or false";
        return std::nullopt;
    }
    offer.completes = j["completes"].get<bool>();
    if (j.contains("frames")) {
        if (!j["frames"].is_number_integer() || j["frames"].get<std::int64_t>() < 1 ||
            j["frames"].get<std::int64_t>() > 1'000'000) {
            why = "\"frames\" must be a positive number of frames";
            return std::nullopt;
        }
        offer.downloadFrames = j["frames"].get<int>();
    }
    return offer;
}

std::optional<UpdateOffer> loadUpdateOffer(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        core::log::warning("Ignoring the update offer " + file.string() + ": not a regular file");
        return std::nullopt;
    }
    // On failure `file_size` returns the largest possible value, which would look like an
    // oversized file; testing `ec` afterwards leaves that case to the read below.
    if (std::filesystem::file_size(file, ec) > kMaxOfferBytes && !ec) {
        core::log::warning("Ignoring the update offer " + file.string() + ": larger than " +
                           std::to_string(kMaxOfferBytes) + " bytes");
        return std::nullopt;
    }
    auto text = readWholeFile(file, kMaxOfferBytes);
    if (!text) {
        core::log::warning("Ignoring the update offer " + file.string() + ": it cannot be read");
        return std::nullopt;
    }
    std::string why;
    auto offer = parseUpdateOffer(*text, why);
    if (!offer) core::log::warning("Ignoring the update offer " + file.string() + ": " + why);
    return offer;
}

} // namespace platform
