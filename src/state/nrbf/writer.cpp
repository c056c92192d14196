/*
 * Appends stream records to the caller's buffer: a record code, then the fields in the order the
 * format fixes, with integers in little-endian form and strings behind their byte count. Class and
 * array calls write only the head of the object, and the caller must follow with its member values
 * or elements. Nothing is remembered between calls, so neither ids nor the number of values that
 * follow are checked against what a head announced.
 */
#include "state/nrbf/writer.h"

#include "state/nrbf/utf8.h"

namespace nrbf {

void Writer::header(std::int32_t rootId, std::int32_t headerId) {
    record(RecordType::SerializedStreamHeader);
    int32(rootId);
    int32(headerId);
    int32(1);
    int32(0);
}

void Writer::library(std::int32_t id, std::string_view name) {
    record(RecordType::BinaryLibrary);
    int32(id);
    text(name);
}

void Writer::typeDetail(const MemberType& type) {
    switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        byte(static_cast<std::uint8_t>(type.primitive));
        break;
    case BinaryType::SystemClass:
        text(type.className);
        break;
    case BinaryType::Class:
        text(type.className);
        int32(type.libraryId);
        break;
    // The remaining binary types are complete in their code alone, so they add no bytes.
    default:
        break;
    }
}

void Writer::memberTypes(std::span<const MemberInfo> members) {
    // All type codes come before all details, so the two loops cannot be merged: an Int32 member
    // followed by a String member gives 0, 1, 8, not 0, 8, 1.
    for (const auto& m : members)
        byte(static_cast<std::uint8_t>(m.type.binary));
    for (const auto& m : members)
        typeDetail(m.type);
}

void Writer::classWithMembersAndTypes(std::int32_t id, std::string_view name,
                                      std::span<const MemberInfo> members, std::int32_t libraryId) {
    record(RecordType::ClassWithMembersAndTypes);
    int32(id);
    text(name);
    int32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members)
        text(m.name);
    memberTypes(members);
    // The library id closes the record, after the member types; the system class record below has
    // no such field.
    int32(libraryId);
}

void Writer::systemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                            std::span<const MemberInfo> members) {
    record(RecordType::SystemClassWithMembersAndTypes);
    int32(id);
    text(name);
    int32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members)
        text(m.name);
    memberTypes(members);
}

void Writer::classWithMembers(std::int32_t id, std::string_view name,
                              std::span<const std::string_view> members, std::int32_t libraryId) {
    record(RecordType::ClassWithMembers);
    int32(id);
    text(name);
    int32(static_cast<std::int32_t>(members.size()));
    for (auto m : members)
        text(m);
    int32(libraryId);
}

void Writer::classWithId(std::int32_t id, std::int32_t layoutId) {
    record(RecordType::ClassWithId);
    int32(id);
    // layoutId is the id of an earlier object whose record spelled out the layout, not a position
    // in a table of classes.
    int32(layoutId);
}

void Writer::nulls(std::int32_t count) {
    // An empty run must write nothing, since even a lone ObjectNull stands for one value.
    if (count <= 0) return;
    if (count == 1) {
        record(RecordType::ObjectNull);
    } else if (count < 256) {
        record(RecordType::ObjectNullMultiple256);
        byte(static_cast<std::uint8_t>(count));
    } else {
        // A one-byte count ends at 255: that run takes 2 bytes in all, while 256 nulls take 5.
        record(RecordType::ObjectNullMultiple);
        int32(count);
    }
}

void Writer::arraySingleString(std::int32_t id, std::int32_t length) {
    record(RecordType::ArraySingleString);
    int32(id);
    // length counts elements, not records: a length of 5 may be met by a string, nulls(3) and
    // another string.
    int32(length);
}

void Writer::arraySingleObject(std::int32_t id, std::int32_t length) {
    record(RecordType::ArraySingleObject);
    int32(id);
    int32(length);
}

void Writer::arraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType type) {
    record(RecordType::ArraySinglePrimitive);
    int32(id);
    int32(length);
    // The type stands here once, so the elements follow as bare payloads without record codes.
    byte(static_cast<std::uint8_t>(type));
}

void Writer::binaryArray(std::int32_t id, BinaryArrayType shape, std::span<const std::int32_t> lengths,
                         std::span<const std::int32_t> lowerBounds, MemberType element) {
    record(RecordType::BinaryArray);
    int32(id);
    byte(static_cast<std::uint8_t>(shape));
    // The rank is taken from lengths, and lowerBounds gets no count of its own. The caller must
    // pass one bound per rank for the offset shapes and none for the others, as shape is not
    // compared with it.
    int32(static_cast<std::int32_t>(lengths.size()));
    for (auto n : lengths)
        int32(n);
    for (auto b : lowerBounds)
        int32(b);
    byte(static_cast<std::uint8_t>(element.binary));
    typeDetail(element);
}

void Writer::end() {
    record(RecordType::MessageEnd);
}

void Writer::primitive(PrimitiveType type, std::uint64_t bits, std::string_view value) {
    // Decimal and Char vary in size, so fixedSize gives 0 for them; falling through to the last
    // line would write nothing.
    if (type == PrimitiveType::Decimal) {
        text(value);
        return;
    }
    if (type == PrimitiveType::Char) {
        char buffer[4];
        const std::size_t n = encodeUtf8Char(static_cast<char32_t>(bits), buffer);
        // No byte count goes in front, because the lead byte already tells the length of the
        // sequence.
        out_.insert(out_.end(), buffer, buffer + n);
        return;
    }
    // Only the low bytes are kept: an Int16 of -2, bits 0xFFFE, is written as FE FF.
    uintLE(bits, fixedSize(type));
}

void Writer::typedPrimitive(PrimitiveType type, std::uint64_t bits, std::string_view value) {
    record(RecordType::MemberPrimitiveTyped);
    // An Int32 of 7 comes out as 8 for the record, 8 for the type, then 7 0 0 0.
    byte(static_cast<std::uint8_t>(type));
    primitive(type, bits, value);
}

} // namespace nrbf
