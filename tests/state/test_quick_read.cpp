// The quick reader takes streams laid out as we write them and leaves every other stream to the
// general reader; whatever it accepts, the general reader reads to the same record.

#include "state/nrbf/writer.h"
#include "state/record_quick_read.h"
#include "state/record_stream.h"

#include <gtest/gtest.h>
#include <random>

using namespace lc;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> samples() {
    Dataplayer shared;
    shared.skinball = "red";
    shared.skinflip = "red";
    shared.rubis = Rubyslots{"red", std::nullopt, "blue", "blue", std::nullopt, "red"};
    Dataplayer bare;
    bare.rubis.reset();
    bare.skinball.reset();
    Dataplayer long_;
    long_.rubis = Rubyslots(600);
    (*long_.rubis)[599] = "late";
    Datasettings settings;
    settings.frame = 0;
    return {encode(Dataplayer{}), encode(shared),         encode(bare),
            encode(long_),        encode(Datasettings{}), encode(settings)};
}

// Both readers agree: the quick one gives nothing or the general one's record, bit for bit.
void expectAgreement(const Bytes& bytes, const std::string& what) {
    const auto full = decodeRecordInFull(bytes);
    if (const auto p = quickReadDataplayer(bytes)) {
        ASSERT_TRUE(full.ok()) << what << ": only the quick reader took it";
        ASSERT_TRUE(std::holds_alternative<Dataplayer>(full.value())) << what;
        EXPECT_EQ(encode(*p), encode(std::get<Dataplayer>(full.value()))) << what;
    }
    if (const auto s = quickReadDatasettings(bytes)) {
        ASSERT_TRUE(full.ok()) << what << ": only the quick reader took it";
        ASSERT_TRUE(std::holds_alternative<Datasettings>(full.value())) << what;
        EXPECT_EQ(encode(*s), encode(std::get<Datasettings>(full.value()))) << what;
    }
}

} // namespace

TEST(QuickRead, TakesEveryStreamTheGameWrites) {
    for (const Bytes& b : samples())
        EXPECT_TRUE(quickReadDataplayer(b) || quickReadDatasettings(b));
    Dataplayer p;
    p.coins = 77;
    EXPECT_EQ(quickReadDataplayer(encode(p)), p);
    EXPECT_FALSE(quickReadDatasettings(encode(p)).has_value());
}

TEST(QuickRead, LeavesOtherLayoutsAndForwardReferencesToTheGeneralReader) {
    // The settings layout with its members in another order.
    Bytes reordered;
    nrbf::Writer w(reordered);
    const nrbf::MemberInfo members[] = {
        {"automode", nrbf::MemberType::ofPrimitive(nrbf::PrimitiveType::Boolean)},
        {"frame", nrbf::MemberType::ofPrimitive(nrbf::PrimitiveType::Int32)},
    };
    w.header(1);
    w.library(2, kRecordLibrary);
    w.classWithMembersAndTypes(1, "Datasettings", members, 2);
    w.boolean(false);
    w.int32(2);
    w.end();
    EXPECT_FALSE(quickReadDatasettings(reordered).has_value());
    auto general = decodeDatasettings(reordered);
    ASSERT_TRUE(general.ok());
    EXPECT_EQ(general.value().frame, 2);

    // A ruby slot that refers to a string defined later in the array.
    Dataplayer p;
    p.rubis = Rubyslots{"red", "red", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    Bytes forward = encode(p);
    // The array's elements: "06 <id> 03 'red'" then "09 <id>"; swap them into "09 <id>" then "06 ...".
    const std::uint8_t red[] = {0x03, 'r', 'e', 'd'};
    auto at = std::search(forward.begin(), forward.end(), std::begin(red), std::end(red)) - 5;
    ASSERT_EQ(*at, 0x06);
    std::rotate(at, at + 9, at + 14);
    EXPECT_FALSE(quickReadDataplayer(forward).has_value());
    auto read = decodeDataplayer(forward);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value(), p);
}

TEST(QuickRead, AgreesWithTheGeneralReaderOnEveryChangedByte) {
    std::mt19937 random(99);
    for (const Bytes& sample : samples()) {
        for (std::size_t i = 0; i < sample.size(); ++i) {
            for (int k = 0; k < 3; ++k) {
                Bytes changed = sample;
                changed[i] = static_cast<std::uint8_t>(random());
                expectAgreement(changed, "byte " + std::to_string(i));
            }
        }
    }
}
