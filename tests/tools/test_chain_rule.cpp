// The stage chain rule: the first group answers every exit code and code 1; the extra group is set.
#include "contentcheck/chain_rule.h"

#include <gtest/gtest.h>

using contentcheck::chainRuleProblems;
using contentcheck::StageCodes;
using contentcheck::StageSet;

namespace {

// The digits in each name repeat its codes, entry code first and exit code second, so "a13" is
// entered with 1 and left with 3.
const std::map<std::string, StageCodes> kCodes{{"a11", {1, 1}}, {"a12", {1, 2}}, {"a21", {2, 1}},
                                               {"a22", {2, 2}}, {"a13", {1, 3}}, {"a31", {3, 1}}};

// Index 0 is the group that problems call Stages1. Index 3 stands in for the later groups, and the
// groups not set here keep their default.
StageSet setOf(std::vector<std::string> first, std::vector<std::string> later,
               std::vector<std::string> extra) {
    StageSet s;
    s.where = "Run.json";
    s.groups[0] = std::move(first);
    s.groups[3] = std::move(later);
    s.extra = std::move(extra);
    return s;
}

bool mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const auto& p : problems)
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace

// The stages here exit with 1 and 2, and a11 and a21 in the first group enter with 1 and 2, so no
// exit is left unanswered.
TEST(ChainRule, AFirstGroupThatAnswersEveryExitAndCodeOneHolds) {
    EXPECT_TRUE(chainRuleProblems(setOf({"a11", "a12", "a21"}, {"a22"}, {"a11"}), kCodes).empty());
}

TEST(ChainRule, EachBrokenPromiseIsNamed) {
    struct Row {
        StageSet set;
        std::string expected;
    };
    // Each row breaks one promise. In the third, a12 sits in the extra group and exits with 2,
    // while the first group holds only a11, which enters with 1.
    const Row rows[] = {
        {setOf({"a21"}, {}, {"a21"}), "no template of Stages1 has entry code 1"},
        {setOf({"a11", "a21"}, {"a13"}, {"a11"}), "entry code 3, which some stage exits with"},
        {setOf({"a11"}, {}, {"a12"}), "entry code 2"}, // the extra group ends chains too
        {setOf({"a11"}, {}, {}), "StagesG is empty"},
        {setOf({"a11", "nostage"}, {}, {"a11"}), "'nostage', which has no stage behaviour"},
    };
    for (const auto& row : rows) {
        const auto problems = chainRuleProblems(row.set, kCodes);
        EXPECT_TRUE(mentions(problems, row.expected)) << row.expected;
        EXPECT_TRUE(mentions(problems, "Run.json: ")) << row.expected;
    }
}

// a12 exits with 2 and a21 enters with 2, but a21 is in a later group, so the problem must still
// be reported.
TEST(ChainRule, ALaterGroupDoesNotAnswerForTheFirst) {
    const auto problems = chainRuleProblems(setOf({"a12"}, {"a21"}, {"a12"}), kCodes);
    EXPECT_TRUE(mentions(problems, "entry code 2"));
}
