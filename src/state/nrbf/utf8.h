#pragma once
// UTF-8 checks for the strings of a stream: names and string values must be well-formed UTF-8.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nrbf {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);

// Length of the UTF-8 sequence that starts with this byte, or 0 when no sequence starts with it.
std::size_t utf8SequenceLength(std::uint8_t lead);

// Decodes one well-formed sequence of exactly `text.size()` bytes into its code point; false if malformed.
bool decodeUtf8Char(std::string_view text, char32_t& out);

// Appends the UTF-8 form of a code point (which must be a valid scalar value) and returns its length.
std::size_t encodeUtf8Char(char32_t code, char (&out)[4]);

} // namespace nrbf
