// The object stream reader on hostile bytes: every malformed stream is an error that says what is
// wrong, nothing reads past the input, and nothing allocates past the limits.

#include "state/nrbf/decoder.h"
#include "state/nrbf/writer.h"
#include "state/record_stream.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace nrbf;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Build = std::function<void(Writer&)>;

// Collects what the body writes. The Writer fills b through a reference and doesn't check that the
// records make sense, so the cases can use it to produce broken streams.
Bytes build(const Build& body) {
    Bytes b;
    Writer w(b);
    body(w);
    return b;
}

const MemberInfo kIntMember{"n", MemberType::ofPrimitive(PrimitiveType::Int32)};
const MemberInfo kStr{"s", MemberType::of(BinaryType::String)};

// A header, a library and a class "Thing" with the given members; the caller writes the values.
void thing(Writer& w, std::span<const MemberInfo> members) {
    // Takes ids 1 and 2 and leaves the reader waiting for the first member's value, so whatever
    // the caller writes next is read as that value.
    w.header(1);
    w.library(2, "Lib");
    w.classWithMembersAndTypes(1, "Thing", members, 2);
}

// One encoded player with a string that occurs in several places and with null elements, so that
// cuts and changed bytes fall on more kinds of records than a default player would offer.
Bytes sampleStreams() {
    lc::Dataplayer p;
    p.rubis = lc::Rubyslots{"red", std::nullopt, "red", "blue", std::nullopt, std::nullopt};
    p.skinball = "red";
    return lc::encode(p);
}

} // namespace

TEST(HostileStream, EveryCutOfAPlayerStreamIsAnErrorNotACrash) {
    const Bytes full = sampleStreams();
    // The whole stream has to decode, or the failures of its cuts would prove nothing.
    ASSERT_TRUE(decode(full).ok());
    // Runs from the empty input to the stream without its last byte. That one lacks only the end
    // record and still has to be refused.
    for (std::size_t n = 0; n < full.size(); ++n) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        auto r = decode(cut);
        ASSERT_FALSE(r.ok()) << "a stream cut to " << n << " bytes decoded";
        EXPECT_FALSE(r.error().message.empty());
        // The reported position may be at the end of the cut input but not beyond it.
        EXPECT_LE(r.error().offset, n);
    }
}

TEST(HostileStream, EveryChangedByteGivesADocumentOrAnError) {
    const Bytes full = sampleStreams();
    std::size_t errors = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Zero, one, the largest byte without the high bit, the high bit alone and all bits set
        // disturb counts, ids and lengths. The last value flips one bit and so always differs from
        // the original; the others may equal it, which is one reason why a successful decode is no
        // failure here.
        const std::uint8_t values[] = {0x00, 0x01, 0x7F,
                                       0x80, 0xFF, static_cast<std::uint8_t>(full[i] ^ 0x10)};
        for (std::uint8_t v : values) {
            Bytes changed = full;
            changed[i] = v;
            auto r = decode(changed);
            if (!r.ok()) {
                ++errors;
                EXPECT_FALSE(r.error().message.empty());
            }
        }
    }
    // Guards against a reader that accepts everything. Changing the first byte alone already gives
    // an error, as the stream then doesn't open with a header.
    EXPECT_GT(errors, 0u);
}

TEST(HostileStream, MalformedStreamsAreRejectedWithTheReason) {
    struct Case {
        const char* what;
        Build body;
        const char* reason;
    };
    const MemberInfo ints[] = {kIntMember};
    const MemberInfo strs[] = {kStr};
    const MemberInfo twoStrs[] = {kStr, {"t", MemberType::of(BinaryType::String)}};
    const MemberInfo strThenInt[] = {kStr, kIntMember};
    // Each body breaks one rule, and the reason is a piece of the message expected for it, so an
    // error from some other check doesn't count. Of the bad strings, C0 AF is an overlong form of
    // a slash and ED A0 80 encodes U+D800, half of a surrogate pair. The lambdas refer to the
    // arrays above, which must live until the loop below is done.
    const std::vector<Case> cases = {
        {"empty input", [](Writer&) {}, "stream ends inside the stream header"},
        {"no header", [](Writer& w) { w.end(); }, "does not open with a stream header"},
        {"another version",
         [](Writer& w) {
             // The header is written by hand because w.header() takes only the root id. After the
             // root id 1 and the -1 come the major and minor version, 2 and 0.
             w.record(RecordType::SerializedStreamHeader);
             for (int v : {1, -1, 2, 0})
                 w.int32(v);
             w.end();
         },
         "unsupported stream version 2.0"},
        {"no end record", [&](Writer& w) { thing(w, ints), w.int32(1); }, "before its end record"},
        {"bytes after the end", [&](Writer& w) { thing(w, ints), w.int32(1), w.end(), w.byte(0); },
         "after the end record"},
        {"a second header", [](Writer& w) { w.header(1), w.header(1); }, "unexpected record type 0"},
        {"an unknown record", [](Writer& w) { w.header(1), w.byte(42); }, "unexpected record type 42"},
        {"a remote call", [](Writer& w) { w.header(1), w.byte(21); }, "remote call"},
        {"a length over five bytes",
         [](Writer& w) {
             // A length is stored seven bits to a byte, with the high bit saying that more follow.
             // Five bytes of 0xFF still ask for a sixth, more than a 32-bit length may use.
             w.header(1), w.record(RecordType::BinaryObjectString), w.int32(1);
             for (int i = 0; i < 5; ++i)
                 w.byte(0xFF);
         },
         "bad length of a string value"},
        {"a string longer than the stream",
         [](Writer& w) {
             // Announces 100 bytes and supplies one, so the length has to be compared with what is
             // left before anything is copied.
             w.header(1), w.record(RecordType::BinaryObjectString), w.int32(1), w.byte(100), w.byte('a');
         },
         "stream ends inside a string value"},
        {"a string that is not UTF-8", [](Writer& w) { w.header(1), w.string(1, "\xC0\xAF"), w.end(); },
         "not valid UTF-8"},
        {"a surrogate half in a string", [](Writer& w) { w.header(1), w.string(1, "\xED\xA0\x80"), w.end(); },
         "not valid UTF-8"},
        {"object id 0", [](Writer& w) { w.header(0), w.string(0, "x"), w.end(); }, "object id 0"},
        {"an object id twice", [](Writer& w) { w.header(1), w.string(1, "a"), w.string(1, "b"), w.end(); },
         "defined twice"},
        {"a library id twice", [](Writer& w) { w.header(1), w.library(2, "a"), w.library(2, "b"); },
         "library id 2 defined twice"},
        {"a library id below 1", [](Writer& w) { w.header(1), w.library(-4, "a"); }, "not positive"},
        {"an undefined library",
         [&](Writer& w) {
             // The stream is complete but for the library, so nothing else can cause the error.
             w.header(1), w.classWithMembersAndTypes(1, "Thing", ints, 7), w.int32(0), w.end();
         },
         "library id 7 is not defined"},
        {"a dangling reference", [&](Writer& w) { thing(w, strs), w.reference(55), w.end(); },
         "object id 55, which the stream"},
        {"a missing root", [](Writer& w) { w.header(3), w.string(1, "x"), w.end(); }, "root object id 3"},
        {"a negative member count",
         [](Writer& w) {
             // Built field by field, since the Writer's class method takes a list of members and
             // can't state a count that disagrees with it.
             w.header(1), w.library(2, "L"), w.record(RecordType::ClassWithMembersAndTypes), w.int32(1),
                 w.text("T"), w.int32(-1);
         },
         "impossible member count -1"},
        {"a member count past the bytes",
         [](Writer& w) {
             // No bytes follow, so 1000 members can't be there. The count is refused as such,
             // before room is made for them.
             w.header(1), w.library(2, "L"), w.record(RecordType::ClassWithMembersAndTypes), w.int32(1),
                 w.text("T"), w.int32(1000);
         },
         "impossible member count 1000"},
        {"an unknown member type",
         [](Writer& w) {
             // A single member named a, whose type byte 9 stands for no known type.
             w.header(1), w.library(2, "L"), w.record(RecordType::ClassWithMembersAndTypes), w.int32(1),
                 w.text("T"), w.int32(1), w.text("a"), w.byte(9);
         },
         "unknown member type 9"},
        {"a primitive member of type String",
         [](Writer& w) {
             // String is a type of its own among the members and not allowed as a primitive one,
             // even though the primitive list has a number for it, 18.
             const MemberInfo bad[] = {{"a", MemberType::ofPrimitive(PrimitiveType::String)}};
             thing(w, bad);
         },
         "bad primitive type 18"},
        {"a typed primitive of type Null",
         [&](Writer& w) { thing(w, strs), w.typedPrimitive(PrimitiveType::Null, 0); },
         "bad primitive type 17"},
        {"a value cut short", [&](Writer& w) { thing(w, ints), w.byte(1); }, "stream ends inside Int32"},
        {"a null for a primitive member", [&](Writer& w) { thing(w, strThenInt), w.nulls(2), w.end(); },
         "null stands for a primitive"},
        {"a null run past its object", [&](Writer& w) { thing(w, twoStrs), w.nulls(3), w.end(); },
         "overruns its object"},
        {"a run of zero nulls",
         [&](Writer& w) { thing(w, strs), w.record(RecordType::ObjectNullMultiple256), w.byte(0); },
         "run of zero nulls"},
        {"a negative run of nulls",
         [&](Writer& w) { thing(w, strs), w.record(RecordType::ObjectNullMultiple), w.int32(-5); },
         "run of -5 nulls"},
        {"a negative array length", [](Writer& w) { w.header(1), w.arraySingleString(1, -1); },
         "is negative"},
        {"an array past the value limit",
         [](Writer& w) { w.header(1), w.arraySingleString(1, 0x7FFFFFFF), w.nulls(0x7FFFFFFF), w.end(); },
         "more than 262144 values"},
        {"a primitive array longer than the bytes",
         [](Writer& w) { w.header(1), w.arraySinglePrimitive(1, 1000000, PrimitiveType::Int64), w.int32(0); },
         "stream ends inside array elements"},
        {"an array rank of 0",
         [](Writer& w) { w.header(1), w.record(RecordType::BinaryArray), w.int32(1), w.byte(0), w.int32(0); },
         "array rank 0 out of range"},
        {"a rectangular array past the limit",
         [](Writer& w) {
             // 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits and look like an empty
             // array. The product has to be checked against the limit without such a wrap.
             const std::int32_t lengths[] = {65536, 65536};
             w.header(1), w.binaryArray(1, BinaryArrayType::Rectangular, lengths, {},
                                        MemberType::of(BinaryType::String));
         },
         "array larger than"},
        {"a layout that is not there", [](Writer& w) { w.header(1), w.classWithId(1, 8); }, "layout id 8"},
        {"a bad char",
         [](Writer& w) {
             // No UTF-8 sequence begins with 0xFF, so the char fails on its first byte.
             const MemberInfo ch[] = {{"c", MemberType::ofPrimitive(PrimitiveType::Char)}};
             thing(w, ch);
             w.byte(0xFF);
         },
         "char is not valid UTF-8"},
        {"a member value that is an end record", [&](Writer& w) { thing(w, strs), w.end(); },
         "unexpected record type 11 in a member value"},
    };
    for (const Case& c : cases) {
        // The stream is built just before it is decoded. ASSERT ends the test if the stream is
        // accepted, as there would be no error to read.
        auto r = decode(build(c.body));
        ASSERT_FALSE(r.ok()) << c.what << " decoded";
        EXPECT_NE(r.error().message.find(c.reason), std::string::npos)
            << c.what << ": got \"" << r.error().message << "\"";
    }
}

TEST(HostileStream, NestingPastTheLimitIsRefused) {
    // Each object holds the next one in place: 100 deep.
    const MemberInfo members[] = {{"next", MemberType::of(BinaryType::Object)}};
    Bytes b = build([&](Writer& w) {
        w.header(1);
        w.library(2, "L");
        w.classWithMembersAndTypes(1, "Link", members, 2);
        // The loop adds 99 objects to the first, 100 in all. Their ids run from 3 to 101, leaving
        // out 2, which the library has.
        for (int i = 2; i < 101; ++i)
            w.classWithId(i + 1, 1);
        // Each object's only member is the next object, so this single null completes the
        // innermost one and with it all those around it.
        w.nulls(1);
        w.end();
    });
    auto deep = decode(b);
    ASSERT_FALSE(deep.ok());
    EXPECT_NE(deep.error().message.find("nested deeper than 64"), std::string::npos);

    // With room for 200 levels the same bytes decode, which shows that depth was the only thing
    // wrong with them.
    DecodeOptions roomy;
    roomy.limits.maxDepth = 200;
    EXPECT_TRUE(decode(b, roomy).ok());
}

TEST(HostileStream, CountsAreHeldToTheirLimits) {
    DecodeOptions tight;
    tight.limits.maxObjects = 10;
    const Bytes manyStrings = build([](Writer& w) {
        w.header(1);
        // Eleven strings against a limit of ten, so it is the last one that goes over. Strings
        // count as objects although no class is involved.
        for (int i = 1; i <= 11; ++i)
            w.string(i, "x");
        w.end();
    });
    auto r = decode(manyStrings, tight);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("more than 10 objects"), std::string::npos);

    DecodeOptions small;
    // The header alone takes 17 bytes, so any stream is over this limit. The object limit is back
    // at its default here, which leaves the size as the cause.
    small.limits.maxBytes = 16;
    auto large = decode(manyStrings, small);
    ASSERT_FALSE(large.ok());
    EXPECT_NE(large.error().message.find("over the limit"), std::string::npos);
}
