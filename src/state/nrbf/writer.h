#pragma once
// Writes the records of a binary object stream, one call per record, into a byte buffer. The caller
// decides the records and their order; the writer only lays out their bytes.

#include "state/nrbf/format.h"

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace nrbf {

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void header(std::int32_t rootId, std::int32_t headerId = -1);
    void library(std::int32_t id, std::string_view name);
    void classWithMembersAndTypes(std::int32_t id, std::string_view name, std::span<const MemberInfo> members,
                                  std::int32_t libraryId);
    void systemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                        std::span<const MemberInfo> members);
    // Layouts without member types: the reader must know them.
    void classWithMembers(std::int32_t id, std::string_view name, std::span<const std::string_view> members,
                          std::int32_t libraryId);
    void classWithId(std::int32_t id, std::int32_t layoutId);
    void string(std::int32_t id, std::string_view value) {
        record(RecordType::BinaryObjectString);
        int32(id);
        text(value);
    }
    void reference(std::int32_t id) {
        record(RecordType::MemberReference);
        int32(id);
    }
    // ObjectNull for one, ObjectNullMultiple256 up to 255, ObjectNullMultiple past that.
    void nulls(std::int32_t count);
    void arraySingleString(std::int32_t id, std::int32_t length);
    void arraySingleObject(std::int32_t id, std::int32_t length);
    void arraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType type);
    void binaryArray(std::int32_t id, BinaryArrayType shape, std::span<const std::int32_t> lengths,
                     std::span<const std::int32_t> lowerBounds, MemberType element);
    void end();

    // Member values and array elements that are primitives, untyped (the layout gives the type).
    void boolean(bool value) { byte(value ? 1 : 0); }
    void int32(std::int32_t value) { uintLE(static_cast<std::uint32_t>(value), 4); }
    void single(float value) { uintLE(std::bit_cast<std::uint32_t>(value), 4); }
    void float64(double value) { uintLE(std::bit_cast<std::uint64_t>(value), 8); }
    void uintLE(std::uint64_t value, std::size_t bytes) {
        std::uint8_t le[8];
        for (std::size_t i = 0; i < 8; ++i)
            le[i] = static_cast<std::uint8_t>(value >> (8 * i));
        out_.insert(out_.end(), le, le + bytes);
    }
    // A primitive of any type from its little-endian bits (Char: its code point; Decimal: its text).
    void primitive(PrimitiveType type, std::uint64_t bits, std::string_view text = {});
    // MemberPrimitiveTyped: a primitive that carries its own type, for members of type Object.
    void typedPrimitive(PrimitiveType type, std::uint64_t bits, std::string_view text = {});

    // Raw pieces, for tests that build streams by hand.
    void byte(std::uint8_t value) { out_.push_back(value); }
    // A string with its 7-bit variable-length byte count in front.
    void text(std::string_view value) {
        std::uint8_t prefix[5];
        std::size_t n = 0;
        auto length = static_cast<std::uint32_t>(value.size());
        do {
            prefix[n] = static_cast<std::uint8_t>((length & 0x7F) | (length > 0x7F ? 0x80 : 0));
            length >>= 7;
            ++n;
        } while (length != 0);
        out_.insert(out_.end(), prefix, prefix + n);
        out_.insert(out_.end(), value.begin(), value.end());
    }
    void record(RecordType type) { byte(static_cast<std::uint8_t>(type)); }

private:
    void memberTypes(std::span<const MemberInfo> members);
    void typeDetail(const MemberType& type);

    std::vector<std::uint8_t>& out_;
};

} // namespace nrbf
