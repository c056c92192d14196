#include "server/secrets.h"

#include <array>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace server::secrets {

namespace {

template <std::size_t N> std::array<unsigned char, N> randomBytes() {
    std::array<unsigned char, N> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(N)) != 1)
        throw std::runtime_error("the system's random source failed");
    return bytes;
}

constexpr std::string_view kHex = "0123456789abcdef";
constexpr std::string_view kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::string newAccountId() {
    auto bytes = randomBytes<8>();
    std::string id;
    for (unsigned char b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    return id;
}

std::string newDeviceSecret() {
    auto bytes = randomBytes<32>();
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (unsigned char b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kBase64Url[(acc >> bits) & 63];
        }
    }
    if (bits > 0) out += kBase64Url[(acc << (6 - bits)) & 63];
    return out;
}

std::string newPairingCode() {
    // 32 symbols: 5 bits of each random byte, so every symbol is equally likely.
    auto bytes = randomBytes<8>();
    std::string code;
    for (unsigned char b : bytes)
        code += kPairingAlphabet[b & 31];
    return code;
}

std::string sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

bool sameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool isAccountId(std::string_view text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (kHex.find(c) == std::string_view::npos) return false;
    return true;
}

bool isDeviceSecret(std::string_view text) {
    if (text.size() != 43) return false;
    for (char c : text)
        if (kBase64Url.find(c) == std::string_view::npos) return false;
    return true;
}

std::optional<std::size_t> base64Length(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '=') {
            if (i + 2 < text.size()) return std::nullopt; // padding only in the last two places
            ++padding;
        } else if (padding > 0 || !isBase64Char(c)) {
            return std::nullopt;
        }
    }
    return text.size() / 4 * 3 - padding;
}

std::optional<std::string> base64Decode(std::string_view text) {
    const auto length = base64Length(text);
    if (!length) return std::nullopt;
    auto value = [](char c) -> std::uint32_t {
        if (c >= 'A' && c <= 'Z') return static_cast<std::uint32_t>(c - 'A');
        if (c >= 'a' && c <= 'z') return static_cast<std::uint32_t>(c - 'a' + 26);
        if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0' + 52);
        return c == '+' ? 62u : c == '/' ? 63u : 0u; // '=' counts as 0 bits
    };
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const std::uint32_t v =
            value(text[i]) << 18 | value(text[i + 1]) << 12 | value(text[i + 2]) << 6 | value(text[i + 3]);
        out += static_cast<char>(v >> 16);
        out += static_cast<char>((v >> 8) & 255);
        out += static_cast<char>(v & 255);
    }
    out.resize(*length);
    return out;
}

} // namespace server::secrets
