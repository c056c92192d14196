/*
 * Answers queries on a decoded stream without changing it. Objects carry starts and counts into
 * tables shared by the whole document: a lookup goes from an id through the sorted index to the
 * object, then to its slice of values and, for classes, through the class index to the layout with
 * the member names. Names and values of a class object run in parallel, so a position found among
 * the names selects the value. Returned spans, pointers and text are views that last no longer
 * than the document's storage.
 */
#include "state/nrbf/document.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace nrbf {

Value Value::reference(std::int32_t objectId) {
    Value v;
    v.kind = ValueKind::Reference;
    v.id = objectId;
    return v;
}

Value Value::ofPrimitive(PrimitiveType type, std::uint64_t bits, std::string_view text) {
    Value v;
    v.kind = ValueKind::Primitive;
    v.primitive = type;
    v.bits = bits;
    v.text = text;
    return v;
}

std::optional<std::int64_t> Value::asInteger() const {
    if (kind != ValueKind::Primitive) return std::nullopt;
    switch (primitive) {
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
        return static_cast<std::int64_t>(bits);
    case PrimitiveType::SByte:
        // Casting to the payload's own width restores the sign: bits 0xFF become -1 here, where
        // widening them directly would give 255.
        return static_cast<std::int8_t>(bits);
    case PrimitiveType::Int16:
        return static_cast<std::int16_t>(bits);
    case PrimitiveType::Int32:
        return static_cast<std::int32_t>(bits);
    case PrimitiveType::Int64:
        return static_cast<std::int64_t>(bits);
    case PrimitiveType::UInt64:
        // A UInt64 past 2^63 - 1 has no signed form; the cast would turn it negative.
        if (bits > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(bits);
    default:
        return std::nullopt;
    }
}

std::optional<bool> Value::asBoolean() const {
    if (!is(PrimitiveType::Boolean)) return std::nullopt;
    return bits != 0;
}

std::optional<float> Value::asSingle() const {
    if (!is(PrimitiveType::Single)) return std::nullopt;
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}

std::optional<double> Value::asFloating() const {
    if (is(PrimitiveType::Single)) return static_cast<double>(*asSingle());
    if (is(PrimitiveType::Double)) return std::bit_cast<double>(bits);
    return std::nullopt;
}

const Object* Document::find(std::int32_t id) const {
    // Relies on index_ being sorted by id. An absent id lands on the next larger one or on the
    // end, hence both checks below: with ids 1, 4 and 7, a search for 5 stops at 7 and is refused.
    auto it = std::lower_bound(index_.begin(), index_.end(), id,
                               [](const auto& entry, std::int32_t key) { return entry.first < key; });
    if (it == index_.end() || it->first != id) return nullptr;
    return &objects_[it->second];
}

std::string_view Document::libraryName(std::int32_t id) const {
    for (const auto& library : libraries_)
        if (library.id == id) return library.name;
    return {};
}

std::string_view Document::className(const Object& object) const {
    if (object.kind != ObjectKind::Class) return {};
    return classes_[object.classIndex].name;
}

std::span<const MemberInfo> Document::members(const Object& object) const {
    // classIndex has meaning for class objects only; its default of 0 would give a string or an
    // array the first layout.
    if (object.kind != ObjectKind::Class) return {};
    const ClassInfo& info = classes_[object.classIndex];
    return std::span<const MemberInfo>(members_).subspan(info.firstMember, info.memberCount);
}

std::span<const Value> Document::values(const Object& object) const {
    if (object.kind == ObjectKind::String) return {};
    return std::span<const Value>(values_).subspan(object.first, object.count);
}

const Value* Document::member(const Object& object, std::string_view name, std::size_t hint) const {
    const auto names = members(object);
    const auto vals = values(object);
    // A wrong or out-of-range hint costs only the scan below. Objects that are not classes have no
    // names, so they end at null.
    if (hint < names.size() && names[hint].name == name) return &vals[hint];
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].name == name) return &vals[i];
    return nullptr;
}

std::span<const std::int32_t> Document::lengths(const Object& array) const {
    if (array.kind != ObjectKind::Array) return {};
    return std::span<const std::int32_t>(lengths_).subspan(array.firstLength, array.rank);
}

std::optional<std::string_view> Document::stringAt(const Value& value) const {
    if (!value.isReference()) return std::nullopt;
    const Object* object = find(value.id);
    // An empty string in the stream still gives a value, an empty view; nullopt is kept for nulls,
    // primitives, unknown ids and other kinds of object.
    if (object == nullptr || object->kind != ObjectKind::String) return std::nullopt;
    return object->text;
}

} // namespace nrbf
