#pragma once
// The rule that keeps every run scene on the same difficulty groups: the main run's Manager sets the
// groups the bot's report tunes, and any other Manager drawing from the same stage templates must list
// exactly the same groups (the same templates, in the same order, since the last of StagesG is never
// drawn), or its players meet stages in groups they were moved out of.

#include "contentcheck/chain_rule.h"

#include <string>
#include <vector>

namespace contentcheck {

// The scene whose groups the others must agree with.
inline const char* const kGroupsScene = "Volcano";

// One message per group of a set that disagrees with the reference set (the set whose `where` names
// the groups scene, else the first), naming both files, the group and what differs. Sets that share
// no template with the reference draw from stages of their own and are left alone.
std::vector<std::string> groupAgreementProblems(const std::vector<StageSet>& sets);

} // namespace contentcheck
