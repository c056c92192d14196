#include "contentcheck/stage_entries.h"

#include <set>

namespace contentcheck {

namespace {
constexpr char kCentre[] = "centre";
} // namespace

const std::vector<Entry>& entriesOf(int xd) {
    static const std::vector<Entry> kNone;
    static const std::vector<Entry> kMiddle{{kCentre, 0.0f}};
    static const std::vector<Entry> kWide{{"left", -3.0f}, {kCentre, 0.0f}, {"right", 3.0f}};
    if (xd == 1) return kMiddle;
    if (xd == 2) return kWide;
    return kNone;
}

std::optional<Entry> entryNamed(int xd, const std::string& name) {
    for (const auto& e : entriesOf(xd))
        if (e.name == name) return e;
    return std::nullopt;
}

float exitHalfWidth(int xdend) {
    if (xdend == 1) return 1.3f;
    if (xdend == 2) return 4.3f;
    return 0.0f;
}

ProofName parseProofName(const std::string& name) {
    const auto at = name.rfind('@');
    if (at == std::string::npos) return {name, kCentre};
    return {name.substr(0, at), name.substr(at + 1)};
}

std::string proofNameOf(const std::string& stage, const std::string& entry) {
    return entry == kCentre ? stage : stage + "@" + entry;
}

std::vector<std::string> proofProblems(const std::map<std::string, StageCodes>& codes,
                                       const std::vector<std::string>& proofs) {
    std::vector<std::string> problems;
    std::set<std::pair<std::string, std::string>> proven;
    for (const auto& file : proofs) {
        const ProofName p = parseProofName(file);
        const std::string where = "proofs/" + file + ".txt: ";
        auto it = codes.find(p.stage);
        if (it == codes.end()) {
            problems.push_back(where + "'" + p.stage + "' is not a stage template");
            continue;
        }
        if (!entryNamed(it->second.xd, p.entry)) {
            problems.push_back(where + "'" + p.stage + "' (entry code " + std::to_string(it->second.xd) +
                               ") has no " + p.entry + " entry");
            continue;
        }
        if (!proven.insert({p.stage, p.entry}).second)
            problems.push_back(where + "a second proof of the " + p.entry + " entry of '" + p.stage + "'");
    }
    for (const auto& [stage, c] : codes) {
        const std::string where = "templates/" + stage + ".json: ";
        if (entriesOf(c.xd).empty()) {
            problems.push_back(where + "entry code " + std::to_string(c.xd) +
                               " has no known entry places (1: middle, 2: three wide catchers)");
            continue;
        }
        for (const auto& e : entriesOf(c.xd))
            if (!proven.count({stage, e.name}))
                problems.push_back(where + "no climb proof from the " + e.name + " entry (proofs/" +
                                   proofNameOf(stage, e.name) + ".txt)");
    }
    return problems;
}

} // namespace contentcheck
