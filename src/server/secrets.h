#pragma once
// Random identifiers and secrets, their hashes and checks, and the base64 the API carries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server::secrets {

// 16 lower-case hex characters from 8 random bytes.
std::string newAccountId();
// 43 characters of base64url (no padding) from 32 random bytes.
std::string newDeviceSecret();
// 8 characters from an alphabet without look-alikes (no 0, O, 1, I).
std::string newPairingCode();
inline constexpr std::string_view kPairingAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// SHA-256 as lower-case hex.
std::string sha256Hex(std::string_view text);
// Compares two strings in a time that does not depend on where they differ.
bool sameSecret(std::string_view a, std::string_view b);

bool isAccountId(std::string_view text);
bool isDeviceSecret(std::string_view text);
// Standard base64 with padding, as the API's "data" and "run" fields carry; returns the decoded
// length, or nothing when the text is not base64.
std::optional<std::size_t> base64Length(std::string_view text);
// The bytes of standard base64 with padding, or nothing when the text is not base64.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace server::secrets
