// Every recorded climb proof climbs its stage from its entry, mirrored and not: the template placed
// alone with the ball on the entry's catcher, the script brings the ball through the stage's goal in
// its frames.
#include "contentcheck/stage_entries.h"
#include "contentcheck/stage_set.h"
#include "engine/resources.h"
#include "proofsearch/trial.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

namespace fs = std::filesystem;

struct Case {
    std::string proof; // the file's name under proofs/, without ".txt"
    contentcheck::ProofName name;
    bool mirrored;
};

// Read by gtest and by ctest's test list, so the list shows "stages/s03 left mirrored".
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name.stage << " " << c.name.entry << (c.mirrored ? " mirrored" : " plain");
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const auto& n : contentcheck::contentNames(fs::path(LC_CONTENT_DIR) / "proofs", ".txt")) {
        out.push_back({n, contentcheck::parseProofName(n), false});
        out.push_back({n, contentcheck::parseProofName(n), true});
    }
    return out;
}

class ClimbProof : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        engine::Resources::setRoot(LC_ASSETS_DIR);
        proof::useScratchSaves();
    }
};

} // namespace

TEST_P(ClimbProof, TheRecordedHoldsClimbTheStageFromItsEntry) {
    const Case& c = GetParam();
    const auto codes = contentcheck::stageCodesOf(fs::path(LC_CONTENT_DIR) / "templates", c.name.stage);
    ASSERT_TRUE(codes) << c.name.stage << " is not a stage template";
    const auto entry = contentcheck::entryNamed(codes->xd, c.name.entry);
    ASSERT_TRUE(entry) << c.name.stage << " has no " << c.name.entry << " entry";

    const fs::path file = fs::path(LC_CONTENT_DIR) / "proofs" / (c.proof + ".txt");
    std::string error;
    auto script = app::InputScript::load(file, error);
    ASSERT_TRUE(script) << error;
    proof::TrialSetup setup{LC_CONTENT_DIR, c.name.stage, c.mirrored};
    setup.startX = entry->x;
    const proof::Outcome o = proof::replay(setup, *script, proof::scriptFrames(file));
    EXPECT_TRUE(o.climbed) << c.proof << (c.mirrored ? " mirrored" : "") << ": got " << o.best
                           << " of the way up in " << o.frame << " frames"
                           << (o.died ? ", and the ball died" : "");
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, ClimbProof, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             const Case& c = info.param;
                             std::string n =
                                 c.name.stage + "_" + c.name.entry + (c.mirrored ? "_mirrored" : "_plain");
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ClimbProof);
