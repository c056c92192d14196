#include "contentcheck/content_check.h"

#include "app/game.h"
#include "contentcheck/group_rule.h"
#include "contentcheck/layout_rule.h"
#include "contentcheck/placement_rule.h"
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

// Loads one file, turning a load error and every warning or error the loading logs (a missing
// sprite or clip among them) into problems of that file.
template <class Load> void checkOne(const fs::path& file, Report& report, Load load) {
    core::LogCapture capture;
    try {
        load();
    } catch (const engine::LoadError& e) {
        report.problems.push_back(e.what());
        report.refused = true;
    } catch (const std::exception& e) {
        // Whatever else stops the load would stop the game too.
        report.problems.push_back(file.string() + ": " + e.what());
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
        std::vector<std::string> unreadable;
        for (const auto& name : contentNames(templatesDir, ".json", &unreadable)) {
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
        for (auto& p : proofProblems(codes, contentNames(contentDir / "proofs", ".txt", &unreadable)))
            report.problems.push_back(std::move(p));

        std::vector<StageSet> sets;
        for (const auto& name : contentNames(contentDir / "scenes", ".json", &unreadable)) {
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
        // Every piece the game registers is placed where a player meets it.
        std::vector<std::string> gameTypes;
        const std::vector<std::string> engineTypes = engine::Registry().names();
        for (auto& type : registry.names())
            if (std::find(engineTypes.begin(), engineTypes.end(), type) == engineTypes.end())
                gameTypes.push_back(type);
        for (auto& p : unplacedProblems(contentDir, gameTypes))
            report.problems.push_back(std::move(p));
        // The game cannot read them either (a scene or template among them is refused).
        for (auto& p : unreadable)
            report.problems.push_back(std::move(p));
        if (!unreadable.empty()) report.refused = true;
    } catch (const engine::LoadError& e) {
        report.problems.push_back(e.what()); // the layer file itself, or a stage's codes
        report.refused = true;
    } catch (const std::exception& e) {
        report.problems.push_back(contentDir.string() + ": " + e.what());
        report.refused = true;
    }

    engine::Resources::setRoot(previousRoot);
    return report;
}

} // namespace contentcheck
