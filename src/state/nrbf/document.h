#pragma once
// A decoded object stream: its libraries, class layouts, objects and member values, found by object id
// and by member name. Strings and names are views into the stream's bytes, which the document owns.

#include "state/nrbf/format.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace nrbf {

enum class ValueKind : std::uint8_t { Null, Primitive, Reference };

// One member or array element: absent, a primitive, or a reference to an object of the stream.
// Objects met inline in a member (strings, nested classes) are stored as objects and referenced here.
struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::int32_t id = 0;    // Reference: the object id
    std::uint64_t bits = 0; // Primitive: the payload as a little-endian integer; Char: its code point
    std::string_view text;  // Decimal: its text

    static Value reference(std::int32_t objectId);
    static Value ofPrimitive(PrimitiveType type, std::uint64_t bits, std::string_view text = {});

    bool isNull() const { return kind == ValueKind::Null; }
    bool isReference() const { return kind == ValueKind::Reference; }
    bool is(PrimitiveType type) const { return kind == ValueKind::Primitive && primitive == type; }

    // The value of any integer primitive (Byte to UInt64) when it fits a 64-bit signed integer.
    std::optional<std::int64_t> asInteger() const;
    std::optional<bool> asBoolean() const;
    // Single or Double, as a double.
    std::optional<double> asFloating() const;
    // The Single's own value, bit for bit.
    std::optional<float> asSingle() const;
};

enum class ObjectKind : std::uint8_t { Class, String, Array };

struct Object {
    ObjectKind kind = ObjectKind::Class;
    RecordType record = RecordType::ClassWithMembersAndTypes; // the record that carried it
    std::int32_t id = 0;
    std::uint32_t classIndex = 0;  // Class: its layout
    std::uint32_t first = 0;       // Class, Array: first of its values
    std::uint32_t count = 0;       // Class: member count; Array: element count
    std::string_view text;         // String: the value
    MemberType element;            // Array: what each element holds
    std::uint32_t firstLength = 0; // Array: first of its `rank` lengths
    std::uint32_t rank = 0;
};

struct ClassInfo {
    std::string_view name;
    std::int32_t libraryId = 0; // 0 for system classes
    std::int32_t objectId = 0;  // the object whose record carried the layout, for ClassWithId records
    std::uint32_t firstMember = 0;
    std::uint32_t memberCount = 0;
    bool system = false;
};

struct Library {
    std::int32_t id = 0;
    std::string_view name;
};

class Document {
public:
    Document() = default;
    // Views point into bytes_ and the tables live in the arena: moving a document carries both along,
    // copying or assigning over one could not.
    Document(Document&&) noexcept = default;
    Document& operator=(Document&&) = delete;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    std::int32_t rootId() const { return rootId_; }
    std::int32_t headerId() const { return headerId_; }
    const Object* root() const { return find(rootId_); }
    const Object* find(std::int32_t id) const;

    std::span<const Object> objects() const { return objects_; }
    std::span<const Library> libraries() const { return libraries_; }
    std::string_view libraryName(std::int32_t id) const;

    // Class objects: their layout, member names and values.
    const ClassInfo& classInfo(const Object& object) const { return classes_[object.classIndex]; }
    std::string_view className(const Object& object) const;
    std::span<const MemberInfo> members(const Object& object) const;
    std::span<const Value> values(const Object& object) const;
    // The value of the member of that name, or null when the class has no such member. `hint` is the
    // position where the member is expected; it is looked at first.
    const Value* member(const Object& object, std::string_view name, std::size_t hint = 0) const;

    // Array objects: their lengths (one per rank).
    std::span<const std::int32_t> lengths(const Object& array) const;

    // The string a value refers to; nullopt when it is absent, or does not refer to a string.
    std::optional<std::string_view> stringAt(const Value& value) const;

private:
    friend class Parser;

    // Every table of a document in one allocation: a save record's stream fits the first block, so
    // decoding one allocates once. Larger streams take more blocks, freed with the document.
    struct Arena {
        alignas(std::max_align_t) std::byte first[6144];
        std::pmr::monotonic_buffer_resource resource{first, sizeof first};
    };
    template <class T> using Table = std::pmr::vector<T>;

    std::unique_ptr<Arena> arena_{new Arena}; // first: the tables below are made from it
    Table<std::uint8_t> bytes_{&arena_->resource};
    std::int32_t rootId_ = 0;
    std::int32_t headerId_ = 0;
    Table<Library> libraries_{&arena_->resource};
    Table<ClassInfo> classes_{&arena_->resource};
    Table<MemberInfo> members_{&arena_->resource};
    Table<Object> objects_{&arena_->resource};
    Table<Value> values_{&arena_->resource};
    Table<std::int32_t> lengths_{&arena_->resource};
    Table<std::pair<std::int32_t, std::uint32_t>> index_{&arena_->resource}; // (id, object), sorted by id
};

} // namespace nrbf
