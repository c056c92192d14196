#include "contentcheck/stage_set.h"

#include "engine/json_file.h"
#include "engine/load_error.h"
#include "engine/template_settings.h"

#include <map>
#include <nlohmann/json.hpp>

namespace contentcheck {

namespace {

// Read with the game's bounds on size and nesting; a file they refuse is reported by the loader.
nlohmann::json readJson(const std::filesystem::path& file) {
    try {
        return engine::readContentJson(file, "content");
    } catch (const engine::LoadError&) {
        return nullptr;
    }
}

std::vector<std::string> names(const nlohmann::json& list) {
    std::vector<std::string> out;
    if (!list.is_array()) return out;
    for (const auto& n : list)
        if (n.is_string()) out.push_back(n.get<std::string>());
    return out;
}

void collect(const nlohmann::json& entity, const std::string& where, std::vector<StageSet>& out) {
    if (!entity.is_object()) return;
    if (auto comps = entity.find("components"); comps != entity.end() && comps->is_array()) {
        for (const auto& c : *comps) {
            if (!c.is_object() || c.value("type", "") != "Manager") continue;
            StageSet s;
            s.where = where;
            for (size_t g = 0; g < 5; ++g)
                if (auto it = c.find("Stages" + std::to_string(g + 1)); it != c.end())
                    s.groups[g] = names(*it);
            if (auto it = c.find("StagesG"); it != c.end()) s.extra = names(*it);
            out.push_back(std::move(s));
        }
    }
    if (auto kids = entity.find("children"); kids != entity.end() && kids->is_array())
        for (const auto& k : *kids)
            collect(k, where, out);
}

void applyCodes(const nlohmann::json& fields, StageCodes& codes) {
    if (!fields.is_object()) return;
    if (auto it = fields.find("xd"); it != fields.end() && it->is_number_integer()) codes.xd = it->get<int>();
    if (auto it = fields.find("xdend"); it != fields.end() && it->is_number_integer())
        codes.xdend = it->get<int>();
}

} // namespace

std::vector<StageSet> stageSetsOf(const std::filesystem::path& sceneFile) {
    std::vector<StageSet> out;
    nlohmann::json scene = readJson(sceneFile);
    if (!scene.is_object()) return out;
    if (auto ents = scene.find("entities"); ents != scene.end() && ents->is_array())
        for (const auto& e : *ents)
            collect(e, sceneFile.string(), out);
    return out;
}

std::optional<StageCodes> stageCodesOf(const std::filesystem::path& templatesDir, const std::string& name) {
    // Files read once each; a template that is missing or unreadable is reported by the loader.
    std::map<std::string, nlohmann::json> files;
    const engine::TemplateLookup lookup = [&](const std::string& n) -> const nlohmann::json* {
        auto [it, fresh] = files.try_emplace(n);
        if (fresh) it->second = readJson(templatesDir / (n + ".json"));
        return it->second.is_object() ? &it->second : nullptr;
    };
    const nlohmann::json* root = lookup(name);
    if (!root) return std::nullopt;
    const nlohmann::json settings = engine::rootSettings(*root, "stage", lookup);
    if (settings.is_null()) return std::nullopt;
    StageCodes codes;
    applyCodes(settings, codes);
    return codes;
}

std::vector<std::string> contentNames(const std::filesystem::path& dir, const std::string& extension,
                                      std::vector<std::string>* problems) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    // Stepped with an error code: a link that loops or a folder that cannot be read is a problem of
    // its own, never a throw out of the walk.
    fs::recursive_directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (file.extension() != extension) continue;
        std::error_code type;
        const bool regular = it->is_regular_file(type);
        if (type && problems)
            problems->push_back(file.string() + ": cannot be read (" + type.message() + ")");
        if (!regular) continue;
        fs::path rel = fs::relative(file, dir, type);
        rel.replace_extension();
        names.push_back(rel.generic_string());
    }
    if (ec && problems) problems->push_back(dir.string() + ": cannot be listed (" + ec.message() + ")");
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace contentcheck
