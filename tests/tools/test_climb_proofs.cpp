// Every stage template with a recorded hold pattern is climbed by it, mirrored and not: placed alone
// with the ball at its base, the script brings the ball through the stage's goal in its frames.
#include "engine/resources.h"
#include "proofsearch/trial.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct Case {
    std::string stage;
    bool mirrored;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    const fs::path dir = fs::path(LC_CONTENT_DIR) / "proofs";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    std::vector<std::string> names;
    for (const auto& f : fs::recursive_directory_iterator(dir, ec)) {
        if (!f.is_regular_file() || f.path().extension() != ".txt") continue;
        fs::path rel = fs::relative(f.path(), dir, ec);
        rel.replace_extension();
        names.push_back(rel.generic_string());
    }
    std::sort(names.begin(), names.end());
    for (const auto& n : names) {
        out.push_back({n, false});
        out.push_back({n, true});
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

TEST_P(ClimbProof, TheRecordedHoldsClimbTheStage) {
    const Case& c = GetParam();
    const fs::path file = proof::proofFile(LC_CONTENT_DIR, c.stage);
    std::string error;
    auto script = app::InputScript::load(file, error);
    ASSERT_TRUE(script) << error;
    const proof::Outcome o =
        proof::replay({LC_CONTENT_DIR, c.stage, c.mirrored}, *script, proof::scriptFrames(file));
    EXPECT_TRUE(o.climbed) << c.stage << (c.mirrored ? " mirrored" : "") << ": got " << o.best
                           << " of the way up in " << o.frame << " frames"
                           << (o.died ? ", and the ball died" : "");
}

INSTANTIATE_TEST_SUITE_P(EveryStage, ClimbProof, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n =
                                 info.param.stage + (info.param.mirrored ? "_mirrored" : "_plain");
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ClimbProof);
