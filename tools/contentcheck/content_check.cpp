#include "contentcheck/content_check.h"

#include "app/game.h"
#include "contentcheck/group_rule.h"
#include "contentcheck/layout_rule.h"
#include "contentcheck/stage_entries.h"
#include "contentcheck/stage_set.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/load_error.h"
#include "engine/loader.h"
#include "engine/registry.h"
#include "engine/resources.h"

#include <algorithm>
#include <map>

namespace contentcheck {

namespace {

namespace fs = std::filesystem;

// Names of the files of one extension under a folder, relative and without the extension, sorted.
std::vector<std::string> namesUnder(const fs::path& dir, const std::string& extension = ".json") {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& f : fs::recursive_directory_iterator(dir, ec)) {
        if (!f.is_regular_file() || f.path().extension() != extension) continue;
        fs::path rel = fs::relative(f.path(), dir, ec);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Loads one file, turning a load error and every warning or error the loading logs (a missing
// sprite or clip among them) into problems of that file.
template <class Load> void checkOne(const fs::path& file, Report& report, Load load) {
    core::LogCapture capture;
    try {
        load();
    } catch (const engine::LoadError& e) {
        report.problems.push_back(e.what());
        report.refused = true;
    }
    for (const auto& entry : capture.entries())
        if (entry.level != core::LogLevel::Info) report.problems.push_back(file.string() + ": " + entry.text);
}

} // namespace

Report checkContent(const fs::path& contentDir, const fs::path& assetsDir) {
    Report report;
    std::error_code ec;
    if (!fs::is_directory(contentDir / "scenes", ec)) {
        report.problems.push_back(contentDir.string() + ": no scenes folder; is this a content folder?");
        return report;
    }
    const fs::path previousRoot = engine::Resources::root();
    engine::Resources::setRoot(assetsDir);

    engine::Registry registry;
    app::registerAll(registry);
    engine::EngineConfig config;
    config.contentDir = contentDir;
    try {
        engine::Engine engine(registry, config);

        const fs::path templatesDir = contentDir / "templates";
        std::map<std::string, StageCodes> codes;
        for (const auto& name : namesUnder(templatesDir)) {
            ++report.templates;
            checkOne(templatesDir / (name + ".json"), report, [&] { engine.loader().templateNamed(name); });
            if (auto c = stageCodesOf(templatesDir, name)) codes[name] = *c;
        }
        // No two stages nearly alike.
        std::map<std::string, std::vector<Piece>> layouts;
        for (const auto& [name, c] : codes)
            layouts[name] = layoutOf(templatesDir / (name + ".json"));
        for (auto& p : nearCopyProblems(layouts))
            report.problems.push_back((templatesDir / p).string());
        report.closest = closestPair(layouts);
        // Every entry of every stage has its climb proof.
        for (auto& p : proofProblems(codes, namesUnder(contentDir / "proofs", ".txt")))
            report.problems.push_back(std::move(p));

        std::vector<StageSet> sets;
        for (const auto& name : namesUnder(contentDir / "scenes")) {
            ++report.scenes;
            const fs::path file = contentDir / "scenes" / (name + ".json");
            checkOne(file, report, [&] { engine.openScene(name); });
            for (auto& set : stageSetsOf(file)) {
                ++report.stageSets;
                for (auto& p : chainRuleProblems(set, codes))
                    report.problems.push_back(std::move(p));
                sets.push_back(std::move(set));
            }
        }
        // Every run scene draws from the same difficulty groups.
        for (auto& p : groupAgreementProblems(sets))
            report.problems.push_back(std::move(p));
    } catch (const engine::LoadError& e) {
        report.problems.push_back(e.what()); // the layer file itself
        report.refused = true;
    }

    engine::Resources::setRoot(previousRoot);
    return report;
}

} // namespace contentcheck
