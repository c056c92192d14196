#include "contentcheck/group_rule.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace contentcheck {

namespace {

bool isGroupsScene(const StageSet& s) {
    return std::filesystem::path(s.where).stem() == kGroupsScene;
}

std::set<std::string> templatesOf(const StageSet& s) {
    std::set<std::string> out(s.extra.begin(), s.extra.end());
    for (const auto& g : s.groups)
        out.insert(g.begin(), g.end());
    return out;
}

// "lacks a, b; has c besides" or, for the same templates, "lists them in another order".
std::string difference(const std::vector<std::string>& want, const std::vector<std::string>& have) {
    auto missing = [](const std::vector<std::string>& from, const std::vector<std::string>& in) {
        std::multiset<std::string> rest(in.begin(), in.end());
        std::string out;
        for (const auto& n : from) {
            if (auto it = rest.find(n); it != rest.end()) {
                rest.erase(it);
                continue;
            }
            out += (out.empty() ? "" : ", ") + n;
        }
        return out;
    };
    const std::string lacks = missing(want, have), extra = missing(have, want);
    if (lacks.empty() && extra.empty()) return "lists the same templates in another order";
    std::string out;
    if (!lacks.empty()) out = "lacks " + lacks;
    if (!extra.empty()) out += (out.empty() ? "has " : "; has ") + extra + " besides";
    return out;
}

} // namespace

std::vector<std::string> groupAgreementProblems(const std::vector<StageSet>& sets) {
    std::vector<std::string> problems;
    if (sets.empty()) return problems;
    const auto ref = std::find_if(sets.begin(), sets.end(), isGroupsScene);
    const StageSet& groups = ref != sets.end() ? *ref : sets.front();
    const std::set<std::string> own = templatesOf(groups);
    for (const StageSet& s : sets) {
        if (&s == &groups) continue;
        const std::set<std::string> theirs = templatesOf(s);
        if (std::none_of(theirs.begin(), theirs.end(),
                         [&](const std::string& n) { return own.count(n) > 0; }))
            continue;
        auto compare = [&](const std::vector<std::string>& want, const std::vector<std::string>& have,
                           const std::string& name) {
            if (want == have) return;
            problems.push_back(s.where + ": " + name + " disagrees with the groups of " + groups.where +
                               ": " + difference(want, have));
        };
        for (size_t g = 0; g < s.groups.size(); ++g)
            compare(groups.groups[g], s.groups[g], "Stages" + std::to_string(g + 1));
        compare(groups.extra, s.extra, "StagesG");
    }
    return problems;
}

} // namespace contentcheck
