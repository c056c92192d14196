#include "contentcheck/placement_rule.h"

#include "contentcheck/stage_set.h"
#include "engine/json_file.h"
#include "engine/load_error.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace contentcheck {

namespace fs = std::filesystem;

const std::vector<std::pair<std::string, std::string>>& placedByCode() {
    static const std::vector<std::pair<std::string, std::string>> list{
        {"clone", "a spawner adds it to every clone it makes, to hear of the clone's removal"},
        {"scenelink", "the loading screen's own way between scenes, added by the screens that open one"},
    };
    return list;
}

const std::vector<std::string>& openedByCode() {
    static const std::vector<std::string> list{"overlays/account", "overlays/leaderboards", "overlays/replay",
                                               "overlays/signin", "overlays/video"};
    return list;
}

namespace {

struct Uses {
    std::set<std::string> types;     // component types on its entities
    std::set<std::string> templates; // templates it places or names
};

void scan(const nlohmann::json& j, const std::set<std::string>& templateNames, Uses& uses) {
    if (j.is_object()) {
        if (auto it = j.find("components"); it != j.end() && it->is_array())
            for (const auto& c : *it)
                if (c.is_object() && c.contains("type") && c["type"].is_string())
                    uses.types.insert(c["type"].get<std::string>());
        for (const auto& [key, value] : j.items())
            scan(value, templateNames, uses);
    } else if (j.is_array()) {
        for (const auto& value : j)
            scan(value, templateNames, uses);
    } else if (j.is_string() && templateNames.count(j.get<std::string>())) {
        uses.templates.insert(j.get<std::string>());
    }
}

Uses usesOf(const fs::path& file, const std::set<std::string>& templateNames) {
    Uses uses;
    try {
        scan(engine::readContentJson(file, "content"), templateNames, uses);
    } catch (const engine::LoadError&) {
        // The loader reports a file it refuses; nothing in it counts as placed.
    }
    return uses;
}

} // namespace

std::vector<std::string> unplacedProblems(const fs::path& contentDir,
                                          const std::vector<std::string>& gameTypes) {
    const fs::path templatesDir = contentDir / "templates";
    const std::vector<std::string> templates = contentNames(templatesDir, ".json");
    const std::set<std::string> templateNames(templates.begin(), templates.end());

    std::set<std::string> placed;
    std::set<std::string> reached;
    std::vector<std::string> todo(openedByCode().begin(), openedByCode().end());
    auto take = [&](const Uses& uses) {
        placed.insert(uses.types.begin(), uses.types.end());
        todo.insert(todo.end(), uses.templates.begin(), uses.templates.end());
    };
    for (const auto& scene : contentNames(contentDir / "scenes", ".json"))
        take(usesOf(contentDir / "scenes" / (scene + ".json"), templateNames));
    while (!todo.empty()) {
        const std::string name = todo.back();
        todo.pop_back();
        if (!templateNames.count(name) || !reached.insert(name).second) continue;
        take(usesOf(templatesDir / (name + ".json"), templateNames));
    }

    std::vector<std::string> problems;
    for (const auto& type : gameTypes) {
        if (placed.count(type)) continue;
        const auto& code = placedByCode();
        if (std::any_of(code.begin(), code.end(), [&](const auto& p) { return p.first == type; })) continue;
        problems.push_back(contentDir.string() + ": the piece '" + type +
                           "' is placed in no scene and no template a scene reaches");
    }
    return problems;
}

} // namespace contentcheck
