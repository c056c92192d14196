#include "state/nrbf/decoder.h"

#include "state/nrbf/byte_reader.h"
#include "state/nrbf/utf8.h"

#include <algorithm>
#include <limits>
#include <string>

namespace nrbf {

namespace {

constexpr std::uint32_t kNoClass = std::numeric_limits<std::uint32_t>::max();

std::string number(long long n) {
    return std::to_string(n);
}

bool isReferenceable(RecordType type) {
    switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
        return true;
    default:
        return false;
    }
}

} // namespace

// Reads the records of one stream into a document. Each step returns false after recording the first
// error; callers return at once, so the document is left half-filled but never read.
class Parser {
public:
    static Result<Document> parse(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
        Document doc;
        doc.bytes_.assign(bytes.begin(), bytes.end());
        // Room for a save record's tables, so a typical stream allocates each table once.
        doc.libraries_.reserve(2);
        doc.classes_.reserve(2);
        doc.members_.reserve(32);
        doc.objects_.reserve(8);
        doc.values_.reserve(64);
        doc.lengths_.reserve(4);
        Parser parser(doc, options);
        if (!parser.run()) return std::move(parser.error_);
        return doc;
    }

private:
    Parser(Document& doc, const DecodeOptions& options)
        : doc_(doc), limits_(options.limits), resolver_(options.resolver),
          in_(doc.bytes_.data(), doc.bytes_.size()) {}

    bool run() {
        if (!header()) return false;
        for (;;) {
            std::uint8_t tag = 0;
            if (!in_.u8(tag)) return fail("stream ends before its end record");
            const auto type = static_cast<RecordType>(tag);
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                if (!library()) return false;
                continue;
            }
            if (!isReferenceable(type)) return unexpected(tag, "between objects");
            std::int32_t id = 0;
            if (!object(type, 0, id)) return false;
        }
        if (!in_.atEnd()) return fail(number(in_.remaining()) + " bytes after the end record");
        return finish();
    }

    bool fail(std::string message) {
        error_ = Error{std::move(message), in_.offset()};
        return false;
    }
    bool cut(const char* what) { return fail(std::string("stream ends inside ") + what); }
    bool unexpected(std::uint8_t tag, const char* where) {
        if (tag == static_cast<std::uint8_t>(RecordType::MethodCall) ||
            tag == static_cast<std::uint8_t>(RecordType::MethodReturn))
            return fail("remote call records are not part of an object stream");
        return fail("unexpected record type " + number(tag) + " " + where);
    }

    bool i32(std::int32_t& out, const char* what) { return in_.i32(out) || cut(what); }
    bool u8(std::uint8_t& out, const char* what) { return in_.u8(out) || cut(what); }

    bool text(std::string_view& out, const char* what) {
        std::uint32_t n = 0;
        if (!in_.length7(n)) return fail(std::string("bad length of ") + what);
        if (n > in_.remaining()) return cut(what);
        in_.view(n, out);
        if (!isValidUtf8(out)) return fail(std::string(what) + " is not valid UTF-8");
        return true;
    }

    bool objectId(std::int32_t& id, const char* what) {
        if (!i32(id, what)) return false;
        if (id == 0) return fail(std::string(what) + " has object id 0");
        return true;
    }

    bool header() {
        std::uint8_t tag = 0;
        if (!u8(tag, "the stream header")) return false;
        if (tag != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            return fail("not an object stream: it does not open with a stream header");
        std::int32_t major = 0, minor = 0;
        if (!i32(doc_.rootId_, "the stream header") || !i32(doc_.headerId_, "the stream header") ||
            !i32(major, "the stream header") || !i32(minor, "the stream header"))
            return false;
        if (major != 1 || minor != 0)
            return fail("unsupported stream version " + number(major) + "." + number(minor));
        return true;
    }

    bool library() {
        Library lib;
        if (!i32(lib.id, "a library record")) return false;
        if (lib.id <= 0) return fail("library id " + number(lib.id) + " is not positive");
        if (!text(lib.name, "a library name")) return false;
        for (const auto& other : doc_.libraries_)
            if (other.id == lib.id) return fail("library id " + number(lib.id) + " defined twice");
        if (doc_.libraries_.size() >= limits_.maxLibraries) return fail("too many libraries");
        doc_.libraries_.push_back(lib);
        return true;
    }

    bool knownLibrary(std::int32_t id) {
        for (const auto& lib : doc_.libraries_)
            if (lib.id == id) return true;
        return fail("library id " + number(id) + " is not defined before its use");
    }

    bool addObject(const Object& object) {
        if (doc_.objects_.size() >= limits_.maxObjects)
            return fail("more than " + number(limits_.maxObjects) + " objects");
        doc_.objects_.push_back(object);
        return true;
    }

    // Makes room for `count` values (all absent to start with) and gives the first one's index.
    bool reserveValues(std::uint64_t count, std::uint32_t& first) {
        const std::uint64_t used = doc_.values_.size();
        if (count > limits_.maxValues - used)
            return fail("more than " + number(limits_.maxValues) + " values in the stream");
        first = static_cast<std::uint32_t>(used);
        doc_.values_.resize(used + count);
        return true;
    }

    // Any record that defines an object: a class, a string or an array.
    bool object(RecordType type, std::uint32_t depth, std::int32_t& id) {
        if (depth > limits_.maxDepth) return fail("objects nested deeper than " + number(limits_.maxDepth));
        switch (type) {
        case RecordType::BinaryObjectString:
            return stringObject(id);
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return singleArray(type, depth, id);
        case RecordType::BinaryArray:
            return binaryArray(depth, id);
        default:
            return classObject(type, depth, id);
        }
    }

    bool stringObject(std::int32_t& id) {
        Object object;
        object.kind = ObjectKind::String;
        object.record = RecordType::BinaryObjectString;
        if (!objectId(id, "a string record") || !text(object.text, "a string value")) return false;
        object.id = id;
        return addObject(object);
    }

    bool classObject(RecordType type, std::uint32_t depth, std::int32_t& id) {
        Object object;
        object.kind = ObjectKind::Class;
        object.record = type;
        if (type == RecordType::ClassWithId) {
            std::int32_t metadataId = 0;
            if (!objectId(id, "a class record") || !i32(metadataId, "a class record")) return false;
            object.classIndex = kNoClass;
            for (std::uint32_t i = 0; i < doc_.classes_.size(); ++i)
                if (doc_.classes_[i].objectId == metadataId) object.classIndex = i;
            if (object.classIndex == kNoClass)
                return fail("class record refers to layout id " + number(metadataId) +
                            ", which is not defined");
        } else if (!classLayout(type, id, object.classIndex)) {
            return false;
        }
        object.id = id;
        object.count = doc_.classes_[object.classIndex].memberCount;
        if (!reserveValues(object.count, object.first)) return false;
        const std::uint32_t first = object.first, count = object.count, classIndex = object.classIndex;
        if (!addObject(object)) return false;
        return fill(first, count, classIndex, MemberType{}, depth);
    }

    // The class name, member names and (when the record carries them) member types.
    bool classLayout(RecordType type, std::int32_t& id, std::uint32_t& classIndex) {
        if (doc_.classes_.size() >= limits_.maxClasses) return fail("too many class layouts");
        ClassInfo info;
        info.system =
            type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        std::int32_t memberCount = 0;
        if (!objectId(id, "a class record") || !text(info.name, "a class name") ||
            !i32(memberCount, "a class record"))
            return false;
        if (memberCount < 0 || static_cast<std::uint32_t>(memberCount) > limits_.maxMembersPerClass ||
            static_cast<std::size_t>(memberCount) > in_.remaining())
            return fail("class " + std::string(info.name) + " has an impossible member count " +
                        number(memberCount));
        info.objectId = id;
        info.memberCount = static_cast<std::uint32_t>(memberCount);
        info.firstMember = static_cast<std::uint32_t>(doc_.members_.size());
        doc_.members_.resize(doc_.members_.size() + info.memberCount);
        for (std::uint32_t i = 0; i < info.memberCount; ++i)
            if (!text(doc_.members_[info.firstMember + i].name, "a member name")) return false;

        const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        if (typed && !memberTypes(info)) return false;
        if (!info.system) {
            if (!i32(info.libraryId, "a class record") || !knownLibrary(info.libraryId)) return false;
        }
        if (!typed && !resolveTypes(info)) return false;
        classIndex = static_cast<std::uint32_t>(doc_.classes_.size());
        doc_.classes_.push_back(info);
        return true;
    }

    bool memberTypes(const ClassInfo& info) {
        for (std::uint32_t i = 0; i < info.memberCount; ++i) {
            std::uint8_t binary = 0;
            if (!u8(binary, "member types")) return false;
            if (binary > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                return fail("unknown member type " + number(binary));
            doc_.members_[info.firstMember + i].type.binary = static_cast<BinaryType>(binary);
        }
        for (std::uint32_t i = 0; i < info.memberCount; ++i)
            if (!typeDetail(doc_.members_[info.firstMember + i].type)) return false;
        return true;
    }

    // The part of a member type that follows its binary type.
    bool typeDetail(MemberType& type) {
        switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            std::uint8_t p = 0;
            if (!u8(p, "member types")) return false;
            type.primitive = static_cast<PrimitiveType>(p);
            if (!isValuePrimitive(type.primitive)) return fail("bad primitive type " + number(p));
            return true;
        }
        case BinaryType::SystemClass:
            return text(type.className, "a member's class name");
        case BinaryType::Class:
            return text(type.className, "a member's class name") && i32(type.libraryId, "member types");
        default:
            return true;
        }
    }

    // For class records without member types: the types come from the reader's own knowledge.
    bool resolveTypes(const ClassInfo& info) {
        for (std::uint32_t i = 0; i < info.memberCount; ++i) {
            MemberInfo& member = doc_.members_[info.firstMember + i];
            MemberType type;
            if (resolver_ == nullptr || !resolver_(info.name, member.name, type))
                return fail("member " + std::string(member.name) + " of class " + std::string(info.name) +
                            " comes without its type, and the type is not known");
            if (type.binary == BinaryType::Primitive && !isValuePrimitive(type.primitive))
                return fail("bad primitive type for member " + std::string(member.name));
            member.type = type;
        }
        return true;
    }

    bool singleArray(RecordType type, std::uint32_t depth, std::int32_t& id) {
        Object object;
        object.kind = ObjectKind::Array;
        object.record = type;
        std::int32_t length = 0;
        if (!objectId(id, "an array record") || !i32(length, "an array record")) return false;
        if (length < 0) return fail("array length " + number(length) + " is negative");
        object.id = id;
        object.rank = 1;
        object.firstLength = static_cast<std::uint32_t>(doc_.lengths_.size());
        object.count = static_cast<std::uint32_t>(length);
        if (type == RecordType::ArraySinglePrimitive) {
            std::uint8_t p = 0;
            if (!u8(p, "an array record")) return false;
            object.element = MemberType::ofPrimitive(static_cast<PrimitiveType>(p));
            if (!isValuePrimitive(object.element.primitive)) return fail("bad primitive type " + number(p));
        } else {
            object.element = MemberType::of(type == RecordType::ArraySingleString ? BinaryType::String
                                                                                  : BinaryType::Object);
        }
        return addArray(object, depth);
    }

    bool binaryArray(std::uint32_t depth, std::int32_t& id) {
        Object object;
        object.kind = ObjectKind::Array;
        object.record = RecordType::BinaryArray;
        std::uint8_t shape = 0;
        std::int32_t rank = 0;
        if (!objectId(id, "an array record") || !u8(shape, "an array record") ||
            !i32(rank, "an array record"))
            return false;
        if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
            return fail("unknown array shape " + number(shape));
        if (rank < 1 || static_cast<std::uint32_t>(rank) > limits_.maxRank)
            return fail("array rank " + number(rank) + " out of range");
        object.id = id;
        object.rank = static_cast<std::uint32_t>(rank);
        object.firstLength = static_cast<std::uint32_t>(doc_.lengths_.size());
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t length = 0;
            if (!i32(length, "array lengths")) return false;
            if (length < 0) return fail("array length " + number(length) + " is negative");
            total *= static_cast<std::uint64_t>(length);
            if (total > limits_.maxValues)
                return fail("array larger than " + number(limits_.maxValues) + " elements");
            doc_.lengths_.push_back(length);
        }
        const auto kind = static_cast<BinaryArrayType>(shape);
        if (kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
            kind == BinaryArrayType::RectangularOffset) {
            for (std::int32_t i = 0; i < rank; ++i) {
                std::int32_t lowerBound = 0;
                if (!i32(lowerBound, "array lower bounds")) return false;
            }
        }
        std::uint8_t binary = 0;
        if (!u8(binary, "an array record")) return false;
        if (binary > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            return fail("unknown element type " + number(binary));
        object.element.binary = static_cast<BinaryType>(binary);
        if (!typeDetail(object.element)) return false;
        object.count = static_cast<std::uint32_t>(total);
        return addArrayElements(object, depth);
    }

    bool addArray(Object& object, std::uint32_t depth) {
        doc_.lengths_.push_back(static_cast<std::int32_t>(object.count));
        return addArrayElements(object, depth);
    }

    bool addArrayElements(Object& object, std::uint32_t depth) {
        if (object.element.binary == BinaryType::Primitive) {
            // Each element takes at least one byte, so a length past the bytes left is a lie.
            const std::size_t size = std::max<std::size_t>(fixedSize(object.element.primitive), 1);
            if (object.count > in_.remaining() / size) return cut("array elements");
        }
        if (!reserveValues(object.count, object.first)) return false;
        const std::uint32_t first = object.first, count = object.count;
        const MemberType element = object.element;
        if (!addObject(object)) return false;
        return fill(first, count, kNoClass, element, depth);
    }

    // Reads `count` values into the slots from `first`: the members of a class (types from its layout)
    // or the elements of an array (all of type `uniform`).
    bool fill(std::uint32_t first, std::uint32_t count, std::uint32_t classIndex, MemberType uniform,
              std::uint32_t depth) {
        const std::uint32_t firstMember = classIndex == kNoClass ? 0 : doc_.classes_[classIndex].firstMember;
        auto typeAt = [&](std::uint32_t i) -> const MemberType& {
            return classIndex == kNoClass ? uniform : doc_.members_[firstMember + i].type;
        };
        std::uint32_t i = 0;
        while (i < count) {
            const MemberType type = typeAt(i); // copied: nested records may grow the member table
            Value value;
            if (type.binary == BinaryType::Primitive) {
                if (!primitive(type.primitive, value)) return false;
                doc_.values_[first + i] = value;
                ++i;
                continue;
            }
            std::uint32_t nulls = 0;
            if (!valueRecord(depth, value, nulls)) return false;
            if (nulls == 0) {
                doc_.values_[first + i] = value;
                ++i;
                continue;
            }
            if (nulls > count - i) return fail("a run of " + number(nulls) + " nulls overruns its object");
            for (std::uint32_t k = i; k < i + nulls; ++k)
                if (typeAt(k).binary == BinaryType::Primitive)
                    return fail("a null stands for a primitive member");
            i += nulls; // the slots start absent
        }
        return true;
    }

    // One value that is not an untyped primitive: a reference, a null or run of nulls, a typed
    // primitive, or an object written in place. Libraries may come first.
    bool valueRecord(std::uint32_t depth, Value& out, std::uint32_t& nulls) {
        for (;;) {
            std::uint8_t tag = 0;
            if (!u8(tag, "a member value")) return false;
            const auto type = static_cast<RecordType>(tag);
            switch (type) {
            case RecordType::BinaryLibrary:
                if (!library()) return false;
                continue;
            case RecordType::MemberReference: {
                std::int32_t id = 0;
                if (!objectId(id, "a reference")) return false;
                out = Value::reference(id);
                return true;
            }
            case RecordType::ObjectNull:
                nulls = 1;
                return true;
            case RecordType::ObjectNullMultiple256: {
                std::uint8_t n = 0;
                if (!u8(n, "a run of nulls")) return false;
                if (n == 0) return fail("a run of zero nulls");
                nulls = n;
                return true;
            }
            case RecordType::ObjectNullMultiple: {
                std::int32_t n = 0;
                if (!i32(n, "a run of nulls")) return false;
                if (n <= 0) return fail("a run of " + number(n) + " nulls");
                nulls = static_cast<std::uint32_t>(n);
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                std::uint8_t p = 0;
                if (!u8(p, "a typed primitive")) return false;
                if (!isValuePrimitive(static_cast<PrimitiveType>(p)))
                    return fail("bad primitive type " + number(p));
                return primitive(static_cast<PrimitiveType>(p), out);
            }
            default: {
                if (!isReferenceable(type)) return unexpected(tag, "in a member value");
                std::int32_t id = 0;
                if (!object(type, depth + 1, id)) return false;
                out = Value::reference(id);
                return true;
            }
            }
        }
    }

    bool primitive(PrimitiveType type, Value& out) {
        if (type == PrimitiveType::Decimal) {
            std::string_view digits;
            if (!text(digits, "a decimal")) return false;
            out = Value::ofPrimitive(type, 0, digits);
            return true;
        }
        if (type == PrimitiveType::Char) {
            std::uint8_t lead = 0;
            if (!u8(lead, "a char")) return false;
            const std::size_t n = utf8SequenceLength(lead);
            std::string_view rest;
            if (n == 0) return fail("a char is not valid UTF-8");
            if (!in_.view(n - 1, rest)) return cut("a char");
            char buffer[4] = {static_cast<char>(lead)};
            for (std::size_t k = 0; k < rest.size(); ++k)
                buffer[k + 1] = rest[k];
            char32_t code = 0;
            if (!decodeUtf8Char(std::string_view(buffer, n), code)) return fail("a char is not valid UTF-8");
            out = Value::ofPrimitive(type, code);
            return true;
        }
        std::uint64_t bits = 0;
        if (!in_.uintLE(fixedSize(type), bits)) return cut(primitiveName(type).data());
        out = Value::ofPrimitive(type, bits);
        return true;
    }

    // Every id defined once, every reference and the root resolved.
    bool finish() {
        auto& index = doc_.index_;
        index.reserve(doc_.objects_.size());
        for (std::uint32_t i = 0; i < doc_.objects_.size(); ++i)
            index.emplace_back(doc_.objects_[i].id, i);
        std::sort(index.begin(), index.end());
        for (std::size_t i = 1; i < index.size(); ++i)
            if (index[i].first == index[i - 1].first)
                return fail("object id " + number(index[i].first) + " defined twice");
        for (const Value& value : doc_.values_)
            if (value.isReference() && doc_.find(value.id) == nullptr)
                return fail("reference to object id " + number(value.id) +
                            ", which the stream does not define");
        if (doc_.root() == nullptr)
            return fail("root object id " + number(doc_.rootId_) + " is not in the stream");
        return true;
    }

    Document& doc_;
    const Limits& limits_;
    MemberTypeResolver resolver_;
    ByteReader in_;
    Error error_;
};

Result<Document> decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
    if (bytes.size() > options.limits.maxBytes)
        return Error{"stream of " + number(static_cast<long long>(bytes.size())) + " bytes is over the limit",
                     0};
    return Parser::parse(bytes, options);
}

} // namespace nrbf
