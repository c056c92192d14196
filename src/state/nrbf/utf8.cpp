/*
 * Checks, decodes and encodes UTF-8. Validation passes leading ASCII in words, then takes one
 * sequence at a time: the lead byte gives the length, and the decoder checks the remaining bytes
 * and the code point they form. The encoder goes the other way and checks nothing, so its caller
 * must supply a valid scalar value.
 */
#include "state/nrbf/utf8.h"

#include <cstring>

namespace nrbf {

std::size_t utf8SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    // Left over are continuation bytes (0x80 to 0xBF), 0xC0 and 0xC1, which could only start
    // overlong ASCII, and leads above 0xF4, which would pass U+10FFFF.
    return 0;
}

bool decodeUtf8Char(std::string_view text, char32_t& out) {
    if (text.empty()) return false;
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::size_t n = utf8SequenceLength(byte(0));
    if (n == 0 || n != text.size()) return false;
    if (n == 1) {
        out = byte(0);
        return true;
    }
    // The mask keeps the lead's payload bits. For E2 82 AC, n is 3 and the mask 0x0F: code starts
    // at 2, becomes 0x82, then 0x20AC.
    char32_t code = byte(0) & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return false;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Reject overlong forms, surrogate halves and code points past the last plane.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The bit patterns alone let these through: E0 80 80 is well-shaped but decodes to 0, below
    // the 0x800 that three bytes must reach.
    if (code < kSmallest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    out = code;
    return true;
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    // Names and most values are ASCII: pass eight such bytes at a time.
    while (i + 8 <= text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        // The mask tests the top bit of every byte, so byte order does not matter. i stays at the
        // start of the failing word, and the loop below goes through it bytewise.
        if ((word & 0x8080808080808080ull) != 0) break;
        i += 8;
    }
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = utf8SequenceLength(lead);
        char32_t code = 0;
        if (n == 0 || n > text.size() - i || !decodeUtf8Char(text.substr(i, n), code)) return false;
        i += n;
    }
    return true;
}

// Fills out from its first element and adds no terminator; only the returned number of bytes is
// set.
std::size_t encodeUtf8Char(char32_t code, char (&out)[4]) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

} // namespace nrbf
