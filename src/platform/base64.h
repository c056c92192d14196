#pragma once
// Base64 (RFC 4648, with padding) for the bytes of a saved game in the services' JSON.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string encodeBase64(const std::vector<std::uint8_t>& bytes);
// None when `text` is not base64 (a wrong letter, a wrong length, misplaced padding).
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

} // namespace platform
