#pragma once
// The class record body of each record as we write it: class name, member count, member names and
// member types, in file order. The writer copies it into every stream; the quick reader compares
// streams against it.

#include "state/dataplayer.h"
#include "state/nrbf/format.h"

#include <cstdint>
#include <span>

namespace lc {

// The member type each kind of field is written with.
inline nrbf::MemberType memberType(const std::int32_t*) {
    return nrbf::MemberType::ofPrimitive(nrbf::PrimitiveType::Int32);
}
inline nrbf::MemberType memberType(const bool*) {
    return nrbf::MemberType::ofPrimitive(nrbf::PrimitiveType::Boolean);
}
inline nrbf::MemberType memberType(const float*) {
    return nrbf::MemberType::ofPrimitive(nrbf::PrimitiveType::Single);
}
inline nrbf::MemberType memberType(const std::optional<std::string>*) {
    return nrbf::MemberType::of(nrbf::BinaryType::String);
}
inline nrbf::MemberType memberType(const std::optional<Rubyslots>*) {
    return nrbf::MemberType::of(nrbf::BinaryType::StringArray);
}

template <class Record, class Field> nrbf::MemberType memberTypeOf(Field Record::*) {
    return memberType(static_cast<const Field*>(nullptr));
}

template <class Record> std::span<const std::uint8_t> classLayoutBytes();

} // namespace lc
