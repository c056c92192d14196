#pragma once
// A bounds-checked little-endian cursor over a stream's bytes. Every read either succeeds or leaves
// the cursor where it was and returns false.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace nrbf {

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : begin_(data), pos_(data), end_(data + size) {}

    std::size_t offset() const { return static_cast<std::size_t>(pos_ - begin_); }
    std::size_t remaining() const { return static_cast<std::size_t>(end_ - pos_); }
    bool atEnd() const { return pos_ == end_; }

    bool peek(std::uint8_t& out) const {
        if (pos_ == end_) return false;
        out = *pos_;
        return true;
    }

    bool u8(std::uint8_t& out) {
        if (pos_ == end_) return false;
        out = *pos_++;
        return true;
    }

    // Reads n bytes (n ≤ 8) as a little-endian unsigned integer.
    bool uintLE(std::size_t n, std::uint64_t& out) {
        if (remaining() < n) return false;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v |= static_cast<std::uint64_t>(pos_[i]) << (8 * i);
        pos_ += n;
        out = v;
        return true;
    }

    bool i32(std::int32_t& out) {
        std::uint64_t v = 0;
        if (!uintLE(4, v)) return false;
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }

    bool view(std::size_t n, std::string_view& out) {
        if (remaining() < n) return false;
        out = std::string_view(reinterpret_cast<const char*>(pos_), n);
        pos_ += n;
        return true;
    }

    // The 7-bit variable-length count in front of every string: at most 5 bytes, at most 2^31 - 1.
    bool length7(std::uint32_t& out) {
        std::uint32_t value = 0;
        const std::uint8_t* p = pos_;
        for (int i = 0; i < 5; ++i) {
            if (p == end_) return false;
            const std::uint8_t b = *p++;
            if (i == 4 && (b & 0xF8) != 0) return false; // would pass 2^31 - 1
            value |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                pos_ = p;
                out = value;
                return true;
            }
        }
        return false;
    }

private:
    const std::uint8_t* begin_;
    const std::uint8_t* pos_;
    const std::uint8_t* end_;
};

} // namespace nrbf
