// The content checker on a folder of small broken files: every problem is named with its file.
#include "contentcheck/content_check.h"

#include <gtest/gtest.h>

namespace {

// Both fragments must occur in the same problem. A file name in one message and the expected text
// in another do not count as a match.
bool mentions(const contentcheck::Report& r, const std::string& a, const std::string& b) {
    for (const auto& p : r.problems)
        if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(ContentCheck, ABrokenFolderReportsEachProblemWithItsFile) {
    const auto r = contentcheck::checkContent(std::string(LC_TEST_FIXTURES) + "/broken", LC_ASSETS_DIR);
    // Printing the whole list shows the real wording when one of the fragments below stops
    // matching.
    for (const auto& p : r.problems)
        std::printf("  %s\n", p.c_str());
    // The counts are exact, so adding a scene, template or stage set to the broken folder means
    // changing them too.
    EXPECT_EQ(r.scenes, 2);
    EXPECT_EQ(r.templates, 2);
    EXPECT_EQ(r.stageSets, 1);
    EXPECT_TRUE(mentions(r, "Typo.json", "unknown field 'sise'"));
    EXPECT_TRUE(mentions(r, "props/sign.json", "Fixtures/nosuchpicture"));
    EXPECT_TRUE(mentions(r, "Run.json", "no template of Stages1 has entry code 1"));
    EXPECT_TRUE(mentions(r, "Run.json", "entry code 3, which some stage exits with"));
    EXPECT_TRUE(mentions(r, "Run.json", "StagesG is empty"));
    // The side door is a wide landing proven only from its left catcher.
    EXPECT_TRUE(mentions(r, "stages/sidedoor.json", "no climb proof from the centre entry"));
    EXPECT_TRUE(mentions(r, "stages/sidedoor.json", "no climb proof from the right entry"));
    EXPECT_FALSE(mentions(r, "stages/sidedoor.json", "from the left entry"));
    // This problem is filed under the proof's .txt name because the proof names an entry its stage
    // lacks, whereas a missing proof is filed under the stage's .json.
    EXPECT_TRUE(mentions(r, "sidedoor@middle.txt", "has no middle entry"));
    EXPECT_TRUE(mentions(r, "stages/nosuch.txt", "is not a stage template"));
}

// An exception escaping checkContent would also fail this test, so a missing folder has to come
// back as a report that is not ok.
TEST(ContentCheck, AMissingFolderIsAProblemNotACrash) {
    const auto r = contentcheck::checkContent(std::string(LC_TEST_FIXTURES) + "/nothing-here", LC_ASSETS_DIR);
    EXPECT_FALSE(r.ok());
}
