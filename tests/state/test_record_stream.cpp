// The player and settings records as streams: defaults, layout, round trips, shared strings, and
// streams from other versions of the game read by member name.

#include "state/nrbf/decoder.h"
#include "state/nrbf/writer.h"
#include "state/record_stream.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using namespace lc;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every field differs from its default, including newed2, normal and flipnormal, which start out
// true. A member that encoding or decoding dropped would come back as its default and so break the
// comparison.
Dataplayer fullPlayer() {
    Dataplayer p;
    p.coins = 123456;
    p.record = -7;
    p.recordsurvival = std::numeric_limits<std::int32_t>::max();
    p.tutocomplete = true;
    p.RubyCaverncomplete = true;
    p.rubis = Rubyslots{"red", "blue", "green", "yellow", "purple", "orange"};
    p.newed2 = false;
    p.skinball = "tennis";
    p.skinflip = "fliptris";
    p.normal = false;
    p.tennis = p.basketball = p.eightball = p.rb = p.ballrainbow = true;
    p.flipnormal = false;
    p.flipruby = p.fliptris = p.fliprainbow = p.flipgradbluered = p.flipchromis = p.flipmile = true;
    return p;
}

// A failed decode is recorded as a test failure and a default record is returned, so the caller
// can go on with its other cases instead of reading a value that is not there.
Dataplayer decodePlayer(const Bytes& bytes) {
    auto r = decodeDataplayer(bytes);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
    return r.ok() ? r.value() : Dataplayer{};
}

// Counts the records of a type among the values of a decoded stream.
std::size_t countRecords(const Bytes& bytes, nrbf::RecordType type) {
    auto doc = nrbf::decode(bytes);
    if (!doc) return 0;
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise. A stream that does not decode has already
    // returned 0, so an expected count above zero also proves that the stream was readable.
    for (const auto& o : doc.value().objects())
        n += o.record == type;
    return n;
}

} // namespace

TEST(PlayerRecord, TheFirstRunRecordHasTheDocumentedDefaults) {
    const Dataplayer p;
    EXPECT_EQ(p.coins, 0);
    EXPECT_EQ(p.record, 0);
    EXPECT_EQ(p.recordsurvival, 0);
    EXPECT_FALSE(p.tutocomplete);
    EXPECT_FALSE(p.RubyCaverncomplete);
    ASSERT_TRUE(p.rubis.has_value());
    // The array is present with six absent slots, which is a different state from having no array
    // at all.
    EXPECT_EQ(*p.rubis, Rubyslots(6));
    EXPECT_TRUE(p.newed2);
    EXPECT_EQ(p.skinball, "ballnormal");
    EXPECT_EQ(p.skinflip, "flipnormal");
    EXPECT_TRUE(p.normal);
    EXPECT_TRUE(p.flipnormal);
    for (bool owned : {p.tennis, p.basketball, p.eightball, p.rb, p.ballrainbow, p.flipruby, p.fliptris,
                       p.fliprainbow, p.flipgradbluered, p.flipchromis, p.flipmile})
        EXPECT_FALSE(owned);
}

TEST(SettingsRecord, TheFirstRunRecordHasTheDocumentedDefaults) {
    const Datasettings s;
    EXPECT_EQ(s.soundvolume, -8.0f);
    EXPECT_EQ(s.musicvolume, -8.0f);
    EXPECT_EQ(s.light, 0.5f);
    EXPECT_EQ(s.frame, 1);
    EXPECT_TRUE(s.automode);
}

TEST(PlayerRecord, ItsStreamHoldsTheClassRecordThenTheValuesThenTheRubyArray) {
    const Bytes bytes = encode(Dataplayer{});
    auto decoded = nrbf::decode(bytes);
    ASSERT_TRUE(decoded.ok());
    const nrbf::Document& doc = decoded.value();
    EXPECT_EQ(doc.rootId(), 1);
    EXPECT_EQ(doc.headerId(), -1);
    ASSERT_EQ(doc.libraries().size(), 1u);
    EXPECT_EQ(doc.libraries()[0].id, 2);
    EXPECT_EQ(doc.libraries()[0].name, kRecordLibrary);

    const nrbf::Object& root = *doc.root();
    EXPECT_EQ(root.record, nrbf::RecordType::ClassWithMembersAndTypes);
    EXPECT_EQ(doc.className(root), "Dataplayer");
    const char* names[] = {
        "coins",       "record",     "recordsurvival", "tutocomplete", "RubyCaverncomplete",
        "rubis",       "newed2",     "skinball",       "skinflip",     "normal",
        "tennis",      "basketball", "eightball",      "rb",           "ballrainbow",
        "flipnormal",  "flipruby",   "fliptris",       "fliprainbow",  "flipgradbluered",
        "flipchromis", "flipmile"};
    const auto members = doc.members(root);
    ASSERT_EQ(members.size(), 22u);
    // Positions matter here, since the values in the stream follow the member order: three
    // integers at 0 to 2, the ruby array at 5, the skin names at 7 and 8, and booleans in all the
    // other places.
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].name, names[i]);
        const auto& t = members[i].type;
        if (i < 3)
            EXPECT_EQ(t.primitive, nrbf::PrimitiveType::Int32) << names[i];
        else if (i == 5)
            EXPECT_EQ(t.binary, nrbf::BinaryType::StringArray);
        else if (i == 7 || i == 8)
            EXPECT_EQ(t.binary, nrbf::BinaryType::String) << names[i];
        else
            EXPECT_EQ(t.primitive, nrbf::PrimitiveType::Boolean) << names[i];
    }
    // Ids in the order the values are met: the array (3), then the two skin names.
    EXPECT_EQ(doc.member(root, "rubis")->id, 3);
    // The root has id 1 and the library id 2, so the first value gets 3. The array is found under
    // that id as a record of its own, while the class record only refers to it.
    EXPECT_EQ(doc.find(3)->record, nrbf::RecordType::ArraySingleString);
    EXPECT_EQ(doc.member(root, "skinball")->id, 4);
    EXPECT_EQ(doc.member(root, "skinflip")->id, 5);
    // The six absent slots are one run of nulls: "0D 06", then the end record.
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[bytes.size() - 3], 0x0D);
    EXPECT_EQ(bytes[bytes.size() - 2], 6);
    EXPECT_EQ(bytes.back(), 0x0B);
}

TEST(SettingsRecord, ItsStreamHoldsFiveTypedMembers) {
    const Bytes bytes = encode(Datasettings{});
    auto decoded = nrbf::decode(bytes);
    ASSERT_TRUE(decoded.ok());
    const auto& doc = decoded.value();
    const auto members = doc.members(*doc.root());
    ASSERT_EQ(members.size(), 5u);
    const nrbf::PrimitiveType types[] = {nrbf::PrimitiveType::Single, nrbf::PrimitiveType::Single,
                                         nrbf::PrimitiveType::Single, nrbf::PrimitiveType::Int32,
                                         nrbf::PrimitiveType::Boolean};
    // Only the types are compared; the member name is printed so that a failure tells which one is
    // wrong.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(members[i].type.primitive, types[i]) << members[i].name;
    // -8.0 as a little-endian single: 00 00 00 C1.
    const std::uint8_t minusEight[] = {0x00, 0x00, 0x00, 0xC1};
    // -8.0 is -1 times 2 to the power 3, so the sign bit is 1 and the stored exponent is 127 + 3 =
    // 130. That gives C1000000, written lowest byte first.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin(minusEight), std::end(minusEight)),
              bytes.end());
}

TEST(PlayerRecord, EveryFieldSurvivesARoundTrip) {
    // Each case starts as a full player and then changes what it is about; case 1 stays full. Case
    // 2 has no ruby array and case 4 has an empty one, and the two must not come back as the same
    // thing.
    std::vector<Dataplayer> cases(8, fullPlayer());
    cases[0] = Dataplayer{};
    cases[2].rubis.reset();
    cases[3].skinball.reset();
    cases[3].skinflip.reset();
    cases[4].rubis = Rubyslots{};
    // The single string at slot 300 splits the nulls into runs of 300 and 399. Both are too long
    // for a count held in one byte, unlike the run of six in a default record.
    cases[5].rubis = Rubyslots(700);
    (*cases[5].rubis)[300] = "late";
    // The prefix carries seven bits of the length in each byte, so two bytes reach 16383 and 20000
    // needs a third.
    cases[6].skinball = std::string(20000, 'x'); // a three-byte length prefix
    // These three characters take 2, 3 and 4 bytes in UTF-8, so a length counted in characters
    // would give 3 where the string has 9 bytes.
    cases[6].skinflip = "é€😀";
    cases[7].coins = std::numeric_limits<std::int32_t>::min();
    (*cases[7].rubis)[2] = "";
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(decodePlayer(encode(cases[i])), cases[i]) << "case " << i;
}

TEST(SettingsRecord, EveryFloatKeepsItsExactBits) {
    const float values[] = {-8.0f,
                            0.5f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float v : values) {
        Datasettings s;
        s.soundvolume = v;
        s.musicvolume = -v;
        s.frame = -3;
        s.automode = false;
        auto r = decodeDatasettings(encode(s));
        ASSERT_TRUE(r.ok());
        // The bits are compared rather than the floats: a NaN is unequal even to itself, and -0.0
        // equals 0.0, so == would fail on the first and miss a lost sign on the second.
        std::uint32_t want = 0, got = 0;
        std::memcpy(&want, &v, 4);
        std::memcpy(&got, &r.value().soundvolume, 4);
        EXPECT_EQ(got, want);
        EXPECT_EQ(r.value().frame, -3);
        EXPECT_FALSE(r.value().automode);
    }
}

TEST(PlayerRecord, ARepeatedStringIsWrittenOnceAndReferredToAfter) {
    Dataplayer p;
    p.skinball = "red";
    p.skinflip = "red";
    p.rubis = Rubyslots{"red", std::nullopt, "blue", "blue", std::nullopt, "red"};
    const Bytes bytes = encode(p);
    // Six values hold a string, two skin names and four ruby slots, but there are only two
    // different texts. The other four values must be references.
    EXPECT_EQ(countRecords(bytes, nrbf::RecordType::BinaryObjectString), 2u);
    EXPECT_EQ(decodePlayer(bytes), p);
}

TEST(PlayerRecord, AllAbsentRubiesComeBackAsSixAbsentSlots) {
    auto back = decodePlayer(encode(Dataplayer{}));
    ASSERT_TRUE(back.rubis.has_value());
    EXPECT_EQ(back.rubis->size(), 6u);
    for (const auto& slot : *back.rubis)
        EXPECT_FALSE(slot.has_value());
}

TEST(PlayerRecord, AStreamFromAnotherVersionLoadsByMemberName) {
    // Members reversed, some missing, some unknown, one of another integer width.
    Bytes b;
    nrbf::Writer w(b);
    using nrbf::BinaryType;
    using nrbf::MemberType;
    using nrbf::PrimitiveType;
    // The values written below must follow this order and these widths, because the stream gives
    // no names beside the values. One value of the wrong size would shift the reading of all that
    // come after it.
    const nrbf::MemberInfo members[] = {
        {"flipmile", MemberType::ofPrimitive(PrimitiveType::Boolean)},
        {"extraLives", MemberType::ofPrimitive(PrimitiveType::Int64)},
        {"skinball", MemberType::of(BinaryType::String)},
        {"friends", MemberType::of(BinaryType::StringArray)},
        {"rubis", MemberType::of(BinaryType::StringArray)},
        {"coins", MemberType::ofPrimitive(PrimitiveType::Int64)},
        {"pet", {BinaryType::Class, PrimitiveType::None, "Pet", 2}},
    };
    const nrbf::MemberInfo pet[] = {{"name", MemberType::of(BinaryType::String)}};
    w.header(1);
    w.library(2, kRecordLibrary);
    w.classWithMembersAndTypes(1, "Dataplayer", members, 2);
    w.boolean(true);
    // The reader has no field for extraLives, yet it must still step over exactly eight bytes to
    // reach skinball.
    w.uintLE(5, 8);
    w.string(3, "eightball");
    // Ids 4 and 5 are arrays written only after the root record, so the reader has to resolve
    // these references once the whole stream is read.
    w.reference(4);
    w.reference(5);
    w.uintLE(777, 8);
    w.classWithMembersAndTypes(6, "Pet", pet, 2);
    // The name of the unknown pet refers back to string 3, so an unknown member can still share
    // objects with known ones.
    w.reference(3);
    w.arraySingleString(4, 1);
    w.string(7, "bob");
    // Two slots: a run of one null, then a reference to string 3, which gives an absent slot
    // followed by "eightball".
    w.arraySingleString(5, 2);
    w.nulls(1);
    w.reference(3);
    w.end();

    std::vector<std::string> notes;
    auto r = decodeDataplayer(b, &notes);
    ASSERT_TRUE(r.ok()) << r.error().message;
    Dataplayer want;
    want.flipmile = true;
    want.skinball = "eightball";
    want.rubis = Rubyslots{std::nullopt, "eightball"};
    // The stream holds coins in 64 bits; 777 fits the 32-bit field and is taken over.
    want.coins = 777;
    EXPECT_EQ(r.value(), want);
    // Missing members, unknown members and an integer of another width that fits are all normal
    // here, so none of them leaves a note.
    EXPECT_TRUE(notes.empty());
}

TEST(PlayerRecord, AMemberOfAnUnexpectedTypeKeepsItsDefaultAndIsNoted) {
    Bytes b;
    nrbf::Writer w(b);
    using nrbf::BinaryType;
    using nrbf::MemberType;
    using nrbf::PrimitiveType;
    // Four ways to mismatch: a string for an integer, an integer too large for its field, an
    // integer for a boolean, and one string for an array of strings.
    const nrbf::MemberInfo members[] = {
        {"coins", MemberType::of(BinaryType::String)},
        {"record", MemberType::ofPrimitive(PrimitiveType::Int64)},
        {"tutocomplete", MemberType::ofPrimitive(PrimitiveType::Int32)},
        {"rubis", MemberType::of(BinaryType::String)},
    };
    w.header(1);
    w.library(2, kRecordLibrary);
    w.classWithMembersAndTypes(1, "Dataplayer", members, 2);
    w.string(3, "12");
    // The low 32 bits of this value are all zero, so a silent cut would also give the default 0.
    // The count of four notes below is what tells the two apart.
    w.uintLE(1ull << 40, 8); // does not fit 32 bits
    w.int32(1);
    w.string(4, "red");
    w.end();

    std::vector<std::string> notes;
    auto r = decodeDataplayer(b, &notes);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), Dataplayer{});
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_NE(notes[0].find("member coins of Dataplayer"), std::string::npos);
}

TEST(PlayerRecord, AStreamOfAnotherRecordIsNotAPlayerRecord) {
    auto asPlayer = decodeDataplayer(encode(Datasettings{}));
    ASSERT_FALSE(asPlayer.ok());
    // The kind separates a sound stream of the wrong record from bytes that do not decode;
    // Savesystem leaves a player file of the first sort in place and moves one of the second
    // aside.
    EXPECT_EQ(asPlayer.error().kind, StreamError::Kind::OtherRecord);
    EXPECT_NE(asPlayer.error().message.find("a Datasettings, not a Dataplayer"), std::string::npos);

    auto garbage = decodeDataplayer(Bytes{1, 2, 3});
    ASSERT_FALSE(garbage.ok());
    EXPECT_EQ(garbage.error().kind, StreamError::Kind::Undecodable);

    // decodeRecord takes either record type and tells by the variant which one it found.
    auto any = decodeRecord(encode(Datasettings{}));
    ASSERT_TRUE(any.ok());
    EXPECT_TRUE(std::holds_alternative<Datasettings>(any.value()));
}
