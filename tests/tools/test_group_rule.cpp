// Every run scene draws from the main run's difficulty groups: a scene whose lists differ is named
// with the group and what differs; a scene with stages of its own is left alone.
#include "contentcheck/group_rule.h"

#include <gtest/gtest.h>

using contentcheck::groupAgreementProblems;
using contentcheck::StageSet;

namespace {

StageSet setOf(const std::string& where, std::vector<std::string> first, std::vector<std::string> second,
               std::vector<std::string> extra) {
    StageSet s;
    s.where = where;
    s.groups[0] = std::move(first);
    s.groups[1] = std::move(second);
    s.extra = std::move(extra);
    return s;
}

const StageSet kMain = setOf("content/scenes/Volcano.json", {"s01", "s03"}, {"s02", "s10"}, {"s06", "s01"});

} // namespace

TEST(GroupRule, ScenesOnTheSameGroupsHold) {
    const StageSet same =
        setOf("content/scenes/Survival.json", {"s01", "s03"}, {"s02", "s10"}, {"s06", "s01"});
    EXPECT_TRUE(groupAgreementProblems({same, kMain}).empty());
    EXPECT_TRUE(groupAgreementProblems({kMain}).empty());
    EXPECT_TRUE(groupAgreementProblems({}).empty());
}

TEST(GroupRule, EachDisagreementIsNamedAgainstTheMainRun) {
    struct Row {
        const char* what;
        StageSet set;
        std::string expected;
    };
    const Row rows[] = {
        {"a stale group", setOf("Survival.json", {"s01", "s03"}, {"s02", "s07"}, {"s06", "s01"}),
         "Survival.json: Stages2 disagrees with the groups of content/scenes/Volcano.json: lacks s10; has "
         "s07 "
         "besides"},
        {"a template short", setOf("Survival.json", {"s01"}, {"s02", "s10"}, {"s06", "s01"}),
         "Survival.json: Stages1 disagrees with the groups of content/scenes/Volcano.json: lacks s03"},
        // The last of StagesG is never drawn, so its order is part of the groups.
        {"the extra group reordered", setOf("Survival.json", {"s01", "s03"}, {"s02", "s10"}, {"s01", "s06"}),
         "Survival.json: StagesG disagrees with the groups of content/scenes/Volcano.json: lists the same "
         "templates in another order"},
    };
    for (const Row& row : rows) {
        // The main run is the reference wherever it comes in the folder's order.
        for (const auto& sets :
             {std::vector<StageSet>{row.set, kMain}, std::vector<StageSet>{kMain, row.set}}) {
            const auto problems = groupAgreementProblems(sets);
            ASSERT_EQ(problems.size(), 1u) << row.what;
            EXPECT_EQ(problems[0], row.expected) << row.what;
        }
    }
}

TEST(GroupRule, AManagerWithStagesOfItsOwnIsLeftAlone) {
    const StageSet cavern = setOf("content/scenes/RubyCavern.json", {"cavern"}, {}, {"cavern"});
    EXPECT_TRUE(groupAgreementProblems({kMain, cavern}).empty());
}
