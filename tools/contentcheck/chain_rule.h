#pragma once
// The rule that keeps a run's stage chain from ever running dry: the first difficulty group, which
// every level draws from, must answer every exit code any listed stage ends with, and code 1 (the
// first stage of a run); and the group that joins the first at every run start must not be empty.

#include <array>
#include <map>
#include <string>
#include <vector>

namespace contentcheck {

// The connection codes of one stage template.
struct StageCodes {
    int xd = 1;    // entry
    int xdend = 1; // exit
};

// The groups of one Manager, by template name.
struct StageSet {
    std::string where;                              // "content/scenes/Volcano.json", for messages
    std::array<std::vector<std::string>, 5> groups; // Stages1..Stages5
    std::vector<std::string> extra;                 // StagesG
};

// One message per broken promise, naming the set and the code or group; empty when the set holds.
// Templates missing from `codes` are reported too (they are not stages).
std::vector<std::string> chainRuleProblems(const StageSet& set,
                                           const std::map<std::string, StageCodes>& codes);

} // namespace contentcheck
