#pragma once
// The codes of the binary object stream format: record types, member binary types, primitive types.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0, // not a primitive; used for members that are not primitives
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// True for the primitive types that may stand as a member or array element value (not Null or String).
bool isValuePrimitive(PrimitiveType type);
// Bytes of a fixed-size primitive; 0 for Char and Decimal, whose size varies.
std::size_t fixedSize(PrimitiveType type);
// The format's name of a primitive type ("Int32"), for messages and tools.
std::string_view primitiveName(PrimitiveType type);

// What a member holds: its binary type, and for primitives and primitive arrays the primitive type,
// and for classes the class name (and its library for non-system classes).
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className;
    std::int32_t libraryId = 0;

    static MemberType ofPrimitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
    static MemberType of(BinaryType b) { return {b, PrimitiveType::None, {}, 0}; }
};

// A member of a class layout: its name and type.
struct MemberInfo {
    std::string_view name;
    MemberType type;
};

} // namespace nrbf
