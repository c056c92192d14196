// The object stream reader on well-formed streams: every record a peer may write, ids in any order,
// references before and after their objects.

#include "state/nrbf/decoder.h"
#include "state/nrbf/writer.h"

#include <gtest/gtest.h>
#include <vector>

using namespace nrbf;

namespace {

using Bytes = std::vector<std::uint8_t>;

const MemberInfo kInt{"n", MemberType::ofPrimitive(PrimitiveType::Int32)};

// The ASSERT macros return without a value and can't be used in a function that returns one, so a
// failure is recorded with EXPECT and an empty Document is handed back. The error is read only
// when there is one.
Document mustDecode(const Bytes& bytes, const DecodeOptions& options = {}) {
    auto r = decode(bytes, options);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
    if (!r.ok()) return {};
    return std::move(r).value();
}

} // namespace

TEST(ObjectStream, ReadsAClassWithPrimitivesStringsAndAStringArray) {
    Bytes b;
    Writer w(b);
    const MemberInfo members[] = {
        {"count", MemberType::ofPrimitive(PrimitiveType::Int32)},
        {"flag", MemberType::ofPrimitive(PrimitiveType::Boolean)},
        {"level", MemberType::ofPrimitive(PrimitiveType::Single)},
        {"name", MemberType::of(BinaryType::String)},
        {"slots", MemberType::of(BinaryType::StringArray)},
    };
    w.header(1);
    w.library(2, "Lib");
    // The class record gives names and types only. The values follow in member order, primitives
    // as bare bytes and the others as records of their own.
    w.classWithMembersAndTypes(1, "Thing", members, 2);
    w.int32(-42);
    w.boolean(true);
    w.single(0.25f);
    w.string(3, "abc");
    // Points forward: array 4 is written only after the object's last member.
    w.reference(4);
    // Three elements from three records: a reference back to the string "abc" that was written in
    // place as a member, one null, and a new string.
    w.arraySingleString(4, 3);
    w.reference(3);
    w.nulls(1);
    w.string(5, "z");
    w.end();

    const Document doc = mustDecode(b);
    const Object& root = *doc.root();
    EXPECT_EQ(doc.className(root), "Thing");
    EXPECT_EQ(doc.libraryName(doc.classInfo(root).libraryId), "Lib");
    EXPECT_EQ(doc.member(root, "count")->asInteger(), -42);
    EXPECT_EQ(doc.member(root, "flag")->asBoolean(), true);
    EXPECT_EQ(doc.member(root, "level")->asSingle(), 0.25f);
    // The same call serves a string held in place and a reference to one, as the array elements
    // below show.
    EXPECT_EQ(doc.stringAt(*doc.member(root, "name")), "abc");
    EXPECT_EQ(doc.member(root, "missing"), nullptr);

    // The member holds only the reference. Its id leads to the array object, whose elements are
    // then read with values().
    const Object* slots = doc.find(doc.member(root, "slots")->id);
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->kind, ObjectKind::Array);
    const auto elements = doc.values(*slots);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(doc.stringAt(elements[0]), "abc");
    EXPECT_TRUE(elements[1].isNull());
    EXPECT_EQ(doc.stringAt(elements[2]), "z");
}

TEST(ObjectStream, AcceptsAnyIdAssignmentAndReferencesBothWays) {
    // The root is not the first object, ids are large and unordered, an unreferenced string has a
    // negative id, one reference points back and one forward.
    Bytes b;
    Writer w(b);
    const MemberInfo members[] = {{"a", MemberType::of(BinaryType::String)},
                                  {"b", MemberType::of(BinaryType::String)},
                                  {"c", MemberType::of(BinaryType::Object)}};
    // The header names the root by id, so the reader can't assume that the first object it meets
    // is the root; here string 77 comes before it.
    w.header(900);
    w.string(77, "early");
    w.library(5, "Lib");
    w.classWithMembersAndTypes(900, "Thing", members, 5);
    w.reference(77);
    // Nothing with id 12 has been read yet, so an unknown id can't be an error at this point, only
    // once the stream has ended.
    w.reference(12);
    w.string(-3, "inline");
    w.string(12, "late");
    w.end();

    const Document doc = mustDecode(b);
    const Object& root = *doc.root();
    EXPECT_EQ(root.id, 900);
    EXPECT_EQ(doc.stringAt(*doc.member(root, "a")), "early");
    EXPECT_EQ(doc.stringAt(*doc.member(root, "b")), "late");
    EXPECT_EQ(doc.stringAt(*doc.member(root, "c")), "inline");
}

TEST(ObjectStream, ASecondObjectOfAClassReusesTheFirstOnesLayout) {
    Bytes b;
    Writer w(b);
    // The member types name the class and its library, while the values are plain references to
    // objects that follow later.
    const MemberInfo outer[] = {{"x", {BinaryType::Class, PrimitiveType::None, "Pair", 2}},
                                {"y", {BinaryType::Class, PrimitiveType::None, "Pair", 2}}};
    const MemberInfo pair[] = {kInt, {"s", MemberType::of(BinaryType::String)}};
    w.header(1);
    w.library(2, "Lib");
    w.classWithMembersAndTypes(1, "Outer", outer, 2);
    w.reference(3);
    w.reference(4);
    w.classWithMembersAndTypes(3, "Pair", pair, 2);
    w.int32(7);
    w.string(5, "seven");
    // Object 4 borrows the layout of object 3, so no names or types are written and the values
    // must come in the order of Pair: n, then s.
    w.classWithId(4, 3);
    w.int32(8);
    // Object 5 is the string written inside the first Pair, so an object nested in another can be
    // referenced from outside it.
    w.reference(5);
    w.end();

    const Document doc = mustDecode(b);
    const Object* second = doc.find(doc.member(*doc.root(), "y")->id);
    ASSERT_NE(second, nullptr);
    // The object keeps the kind of record it came from, although its class name and members are
    // looked up through the first one's layout.
    EXPECT_EQ(second->record, RecordType::ClassWithId);
    EXPECT_EQ(doc.className(*second), "Pair");
    EXPECT_EQ(doc.member(*second, "n")->asInteger(), 8);
    EXPECT_EQ(doc.stringAt(*doc.member(*second, "s")), "seven");
}

TEST(ObjectStream, NullRunsOfEverySizeFillArraysAndMembers) {
    struct Case {
        std::int32_t length;
        std::vector<std::int32_t> runs; // null runs, each followed by one string except the last
    };
    // The runs and the strings between them must add up to the length: 1 + 1 + 300 + 1 + 297 =
    // 600. The sizes 255 and 256 lie on either side of what a one-byte run count can hold. A run
    // of 0 must put nothing in the stream, as the reader refuses a run of zero nulls; {0, 5} is
    // thus a string followed by five nulls.
    const Case cases[] = {
        {1, {1}}, {6, {6}}, {255, {255}}, {256, {256}}, {300, {299, 0}}, {6, {0, 5}}, {600, {1, 300, 297}},
    };
    for (const Case& c : cases) {
        Bytes b;
        Writer w(b);
        w.header(1);
        w.arraySingleString(1, c.length);
        // The array has id 1, so the strings count up from 2.
        std::int32_t next = 2, strings = 0;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            w.nulls(c.runs[i]);
            if (i + 1 < c.runs.size()) {
                w.string(next++, "s");
                ++strings;
            }
        }
        w.end();
        const Document doc = mustDecode(b);
        ASSERT_NE(doc.root(), nullptr) << "array of " << c.length;
        const auto elements = doc.values(*doc.root());
        ASSERT_EQ(elements.size(), static_cast<std::size_t>(c.length));
        std::int32_t nulls = 0;
        for (const auto& e : elements)
            nulls += e.isNull();
        // A run has to expand into single null elements: for the 600 case two strings were
        // written, which leaves 598.
        EXPECT_EQ(nulls, c.length - strings) << "array of " << c.length;
    }

    // A run of nulls may also stand for several members in a row.
    Bytes b;
    Writer w(b);
    const MemberInfo members[] = {
        {"a", MemberType::of(BinaryType::String)}, {"b", MemberType::of(BinaryType::Object)}, kInt};
    w.header(1);
    w.library(2, "Lib");
    w.classWithMembersAndTypes(1, "Thing", members, 2);
    // One record fills both a and b. It can't reach further, since n is a primitive and needs its
    // four bytes.
    w.nulls(2);
    w.int32(5);
    w.end();
    const Document doc = mustDecode(b);
    EXPECT_TRUE(doc.member(*doc.root(), "a")->isNull());
    EXPECT_TRUE(doc.member(*doc.root(), "b")->isNull());
    EXPECT_EQ(doc.member(*doc.root(), "n")->asInteger(), 5);
}

TEST(ObjectStream, ReadsEveryPrimitiveTypedOrUntypedAndEveryArrayKind) {
    Bytes b;
    Writer w(b);
    const MemberInfo members[] = {
        {"o", MemberType::of(BinaryType::Object)},
        {"p", MemberType::ofPrimitive(PrimitiveType::Int64)},
        {"c", MemberType::ofPrimitive(PrimitiveType::Char)},
        {"d", MemberType::ofPrimitive(PrimitiveType::Decimal)},
        {"ints", {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, 0}},
        {"objs", MemberType::of(BinaryType::ObjectArray)},
        {"grid", MemberType::of(BinaryType::Object)},
        {"when", {BinaryType::SystemClass, PrimitiveType::None, "System.Thing", 0}},
    };
    const MemberInfo sysMembers[] = {kInt};
    w.header(1);
    w.library(2, "Lib");
    w.classWithMembersAndTypes(1, "Thing", members, 2);
    // The member is declared only as Object, so the value brings its own type along. The bits are
    // those of a double: exponent 0x402 is 1026 - 1023 = 3, the fraction 9/16, and 1.5625 * 8 =
    // 12.5.
    w.typedPrimitive(PrimitiveType::Double, 0x4029000000000000ull); // 12.5
    w.uintLE(0xFFFFFFFFFFFFFFFEull, 8);                             // -2
    // A char takes as many bytes as its UTF-8 form, three for this one, and is decoded to its code
    // point, which the check on bits compares.
    w.primitive(PrimitiveType::Char, U'€');
    // A decimal travels as text and is kept as text, so no digits are lost to rounding.
    w.primitive(PrimitiveType::Decimal, 0, "12.75");
    w.reference(3);
    w.reference(4);
    w.reference(5);
    // A system class names no library. It stands in place as the value of the last member, so its
    // own value has to follow before the arrays referenced above.
    w.systemClassWithMembersAndTypes(6, "System.Thing", sysMembers);
    w.int32(99);
    // The element type is given once for the whole array, so the three integers follow as bare
    // bytes without records.
    w.arraySinglePrimitive(3, 3, PrimitiveType::Int32);
    w.int32(1);
    w.int32(2);
    w.int32(3);
    // Elements of an object array may differ in kind, so each one comes as a record that tells its
    // type.
    w.arraySingleObject(4, 2);
    w.typedPrimitive(PrimitiveType::Boolean, 1);
    w.string(7, "x");
    const std::int32_t lengths[] = {2, 2};
    // Two lengths of 2 make four elements, the bytes 10 to 13, stored in one flat row. Index 3 is
    // therefore the last cell, at row 1 and column 1, with the value 13.
    w.binaryArray(5, BinaryArrayType::Rectangular, lengths, {}, MemberType::ofPrimitive(PrimitiveType::Byte));
    for (int i = 0; i < 4; ++i)
        w.uintLE(static_cast<std::uint64_t>(10 + i), 1);
    w.end();

    const Document doc = mustDecode(b);
    const Object& root = *doc.root();
    EXPECT_EQ(doc.member(root, "o")->asFloating(), 12.5);
    EXPECT_EQ(doc.member(root, "p")->asInteger(), -2);
    EXPECT_EQ(doc.member(root, "c")->bits, static_cast<std::uint64_t>(U'€'));
    EXPECT_EQ(doc.member(root, "d")->text, "12.75");
    const Object* ints = doc.find(doc.member(root, "ints")->id);
    ASSERT_NE(ints, nullptr);
    EXPECT_EQ(doc.values(*ints)[2].asInteger(), 3);
    const Object* objs = doc.find(doc.member(root, "objs")->id);
    EXPECT_EQ(doc.values(*objs)[0].asBoolean(), true);
    EXPECT_EQ(doc.stringAt(doc.values(*objs)[1]), "x");
    const Object* grid = doc.find(doc.member(root, "grid")->id);
    ASSERT_EQ(doc.lengths(*grid).size(), 2u);
    EXPECT_EQ(doc.values(*grid)[3].asInteger(), 13);
    const Object* when = doc.find(doc.member(root, "when")->id);
    EXPECT_EQ(doc.classInfo(*when).system, true);
    EXPECT_EQ(doc.member(*when, "n")->asInteger(), 99);
}

TEST(ObjectStream, ClassRecordsWithoutTypesTakeThemFromTheReader) {
    Bytes b;
    Writer w(b);
    const std::string_view names[] = {"n", "s"};
    w.header(1);
    w.library(2, "Lib");
    // This kind of record carries member names but no types, so the reader can't tell from the
    // stream alone that n takes four bytes and s is a record.
    w.classWithMembers(1, "Thing", names, 2);
    w.int32(31);
    w.string(3, "text");
    w.end();

    DecodeOptions options;
    // Called with the class and member name. It fills in the type and returns true, or returns
    // false for a name it doesn't know.
    options.resolver = [](std::string_view cls, std::string_view member, MemberType& out) {
        if (cls != "Thing") return false;
        if (member == "n")
            out = MemberType::ofPrimitive(PrimitiveType::Int32);
        else if (member == "s")
            out = MemberType::of(BinaryType::String);
        else
            return false;
        return true;
    };
    const Document doc = mustDecode(b, options);
    EXPECT_EQ(doc.member(*doc.root(), "n")->asInteger(), 31);
    EXPECT_EQ(doc.stringAt(*doc.member(*doc.root(), "s")), "text");

    // The same bytes without a resolver must fail: guessing a type would put the reader out of
    // step with everything that follows.
    auto unknown = decode(b);
    ASSERT_FALSE(unknown.ok());
    EXPECT_NE(unknown.error().message.find("without its type"), std::string::npos);
}

TEST(ObjectStream, LibrariesMayStandBeforeAnyValue) {
    Bytes b;
    Writer w(b);
    const MemberInfo members[] = {{"x", MemberType::of(BinaryType::Object)}};
    const MemberInfo inner[] = {kInt};
    w.header(1);
    w.library(2, "Lib");
    w.classWithMembersAndTypes(1, "Outer", members, 2);
    // The library record stands where the value of x is due. The reader has to take it in and go
    // on waiting, because it isn't a value and must not fill the member.
    w.library(9, "Other");
    w.classWithMembersAndTypes(3, "Inner", inner, 9);
    w.int32(4);
    w.end();
    const Document doc = mustDecode(b);
    const Object* inside = doc.find(doc.member(*doc.root(), "x")->id);
    ASSERT_NE(inside, nullptr);
    // Library 9 was defined in the middle of the outer object, and must be known by the time the
    // inner class names it.
    EXPECT_EQ(doc.libraryName(doc.classInfo(*inside).libraryId), "Other");
}
