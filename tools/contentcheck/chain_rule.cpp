#include "contentcheck/chain_rule.h"

#include <set>

namespace contentcheck {

std::vector<std::string> chainRuleProblems(const StageSet& set,
                                           const std::map<std::string, StageCodes>& codes) {
    std::vector<std::string> problems;
    auto report = [&](const std::string& m) { problems.push_back(set.where + ": " + m); };

    std::set<int> exits{1}; // code 1 opens every run
    std::set<int> answered;
    auto visit = [&](const std::string& name, const std::string& group, bool first) {
        auto it = codes.find(name);
        if (it == codes.end()) {
            report(group + " lists '" + name + "', which has no stage behaviour on its root");
            return;
        }
        exits.insert(it->second.xdend);
        if (first) answered.insert(it->second.xd);
    };
    for (size_t g = 0; g < set.groups.size(); ++g)
        for (const auto& name : set.groups[g])
            visit(name, "Stages" + std::to_string(g + 1), g == 0);
    // The extra group's templates join the first group only one at a time and not for certain, so
    // they end chains but never count as answers.
    for (const auto& name : set.extra)
        visit(name, "StagesG", false);

    for (int code : exits)
        if (!answered.count(code))
            report("no template of Stages1 has entry code " + std::to_string(code) +
                   (code == 1 ? " (the first stage of a run needs one)" : ", which some stage exits with"));
    if (set.extra.empty())
        report("StagesG is empty; one of its templates must join Stages1 at every run start");
    return problems;
}

} // namespace contentcheck
