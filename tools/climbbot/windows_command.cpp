#include "climbbot/windows_command.h"

#include "climbbot/report.h"
#include "climbbot/windows_report.h"
#include "climbbot/workers.h"
#include "contentcheck/stage_entries.h"
#include "contentcheck/stage_set.h"
#include "core/file_replace.h"
#include "core/regular_file.h"

#include <cstdio>

namespace climbbot {

int measureWindows(const WindowsConfig& config) {
    // The templates and their groups, as the scene's Manager lists them.
    std::map<std::string, std::vector<int>> groups;
    {
        Session s(config.play, 1);
        groups = s.groups();
    }
    std::vector<std::string> names;
    if (config.only.empty())
        for (const auto& [name, g] : groups)
            names.push_back(name);
    for (const std::string& n : config.only) {
        if (!groups.count(n)) {
            std::fprintf(stderr, "climbbot: %s is not a stage %s lists\n", n.c_str(),
                         config.play.scene.c_str());
            return 2;
        }
        names.push_back(n);
    }
    std::vector<StagePlace> places;
    for (const std::string& n : names) {
        const auto codes = contentcheck::stageCodesOf(config.play.contentDir / "templates", n);
        for (const contentcheck::Entry& e : contentcheck::entriesOf(codes ? codes->xd : 1))
            for (const bool mirrored : {false, true})
                places.push_back({n, mirrored, e.name, e.x});
    }
    const WindowRules rules;
    const std::vector<std::string> texts = inWorkers(config.jobs, places.size(), [&](size_t i) {
        StageTrial trial(config.play.contentDir, config.play.assetsDir);
        return placeText(measurePlace(trial, places[i], rules));
    });
    std::vector<StageWindows> stages;
    for (const std::string& n : names)
        stages.push_back({n, groups[n], {}});
    for (size_t i = 0; i < places.size(); ++i) {
        auto p = placeFromText(texts[i]);
        if (!p) {
            std::fprintf(stderr, "climbbot: no windows came back for %s from %s\n", places[i].stage.c_str(),
                         places[i].entry.c_str());
            p = PlaceWindows{};
            p->place = places[i];
            p->end = "lost";
        }
        for (StageWindows& s : stages)
            if (s.stage == p->place.stage) s.places.push_back(*p);
    }
    const std::string section = windowsSection(stages, config.command, rules.reach);
    std::fputs(section.c_str(), stdout);
    if (!config.report.empty()) {
        const std::string old = core::readRegularFile(config.report, 16u << 20).bytes;
        if (std::string error;
            !core::replaceFile(config.report, pageWith(old, kWindowsHeading, section), error)) {
            std::fprintf(stderr, "climbbot: cannot write %s: %s\n", config.report.c_str(), error.c_str());
            return 2;
        }
    }
    for (const StageWindows& s : stages)
        if (!shortfalls(s).empty()) return 1;
    return 0;
}

} // namespace climbbot
