// Which proofs a stage needs: one per entry of its entry code, named by the entry.
#include "contentcheck/stage_entries.h"

#include <gtest/gtest.h>

using contentcheck::proofProblems;

namespace {

// The first number is the entry code: st/narrow has the single centre entry, and st/wide has left,
// centre and right. Together they need four proofs.
const std::map<std::string, contentcheck::StageCodes> kEntryCodes{{"st/narrow", {1, 1}}, {"st/wide", {2, 1}}};

bool mentions(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
    for (const auto& p : problems)
        if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
    return false;
}

} // namespace

// The size is asserted before the list is indexed, since reading element 0 of an empty list would
// be undefined. An unknown code such as 7 gives an empty list, and a name the code lacks gives an
// empty result.
TEST(StageEntries, AMiddleEntryHasOneCatcherAndAWideOneThree) {
    ASSERT_EQ(contentcheck::entriesOf(1).size(), 1u);
    EXPECT_EQ(contentcheck::entriesOf(1)[0].x, 0.0f);
    const auto& wide = contentcheck::entriesOf(2);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(contentcheck::entryNamed(2, "left")->x, -3.0f);
    EXPECT_EQ(contentcheck::entryNamed(2, "right")->x, 3.0f);
    EXPECT_FALSE(contentcheck::entryNamed(1, "left"));
    EXPECT_TRUE(contentcheck::entriesOf(7).empty());
}

// The part after "@" is the entry. The centre is written without a suffix, so "stages/s03" parses
// to centre and proofNameOf drops the suffix again.
TEST(StageEntries, AProofNameCarriesItsEntryOrStandsForTheCentre) {
    EXPECT_EQ(contentcheck::parseProofName("stages/s03@left").stage, "stages/s03");
    EXPECT_EQ(contentcheck::parseProofName("stages/s03@left").entry, "left");
    EXPECT_EQ(contentcheck::parseProofName("stages/s03").entry, "centre");
    EXPECT_EQ(contentcheck::proofNameOf("stages/s03", "centre"), "stages/s03");
    EXPECT_EQ(contentcheck::proofNameOf("stages/s03", "right"), "stages/s03@right");
}

TEST(StageEntries, EveryEntryProvenOnceHolds) {
    EXPECT_TRUE(proofProblems(kEntryCodes, {"st/narrow", "st/wide", "st/wide@left", "st/wide@right"}).empty());
}

TEST(StageEntries, EachMissingOrStrayProofIsNamed) {
    struct Row {
        std::vector<std::string> proofs;
        std::string where, expected;
    };
    // A missing proof is looked for under the stage's .json and a stray one under the proof's
    // .txt. Rows may cause further problems, as the fourth also leaves st/wide unproven, but only
    // the expected one is checked. In the fifth, the plain name and "@centre" both mean the
    // centre, which makes a duplicate.
    const Row rows[] = {
        {{"st/narrow", "st/wide"}, "st/wide.json", "no climb proof from the left entry"},
        {{"st/narrow", "st/wide", "st/wide@left"}, "st/wide.json", "no climb proof from the right entry"},
        {{"st/wide", "st/wide@left", "st/wide@right"}, "st/narrow.json", "from the centre entry"},
        {{"st/narrow", "st/narrow@left"}, "st/narrow@left.txt", "has no left entry"},
        {{"st/narrow", "st/narrow@centre"}, "st/narrow@centre.txt", "a second proof of the centre entry"},
        {{"st/narrow", "st/gone"}, "st/gone.txt", "not a stage template"},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(mentions(proofProblems(kEntryCodes, row.proofs), row.where, row.expected)) << row.expected;
}

// The stage has a proof under its plain name, yet the unknown code is still reported, against the
// template and not the proof.
TEST(StageEntries, AStageWithAnUnknownEntryCodeIsAProblem) {
    const auto problems = proofProblems({{"st/odd", {3, 1}}}, {"st/odd"});
    EXPECT_TRUE(mentions(problems, "st/odd.json", "entry code 3 has no known entry places"));
}
