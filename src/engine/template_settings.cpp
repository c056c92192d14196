#include "engine/template_settings.h"

#include "engine/limits.h"

#include <string_view>

namespace engine {

namespace {

using nlohmann::json;

// Whether an instance's "set" path names the instance's own root ("", ".", "./").
bool namesRoot(std::string_view path) {
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") return false;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return true;
}

json resolve(const json& root, const std::string& type, const TemplateLookup& lookup, int depth) {
    if (!root.is_object()) return nullptr;
    const auto base = root.find("template");
    if (base == root.end()) {
        const auto comps = root.find("components");
        if (comps == root.end() || !comps->is_array()) return nullptr;
        for (const json& c : *comps)
            if (c.is_object() && c.value("type", "") == type) return c;
        return nullptr;
    }
    if (!base->is_string() || depth >= limits::kMaxTemplateDepth) return nullptr;
    const json* baseRoot = lookup(base->get<std::string>());
    if (!baseRoot) return nullptr;
    json settings = resolve(*baseRoot, type, lookup, depth + 1);
    if (settings.is_null()) return settings;
    // Overrides apply in the order the loader reads them.
    if (const auto set = root.find("set"); set != root.end() && set->is_object())
        for (const auto& [path, byType] : set->items()) {
            if (!namesRoot(path) || !byType.is_object()) continue;
            if (const auto fields = byType.find(type); fields != byType.end() && fields->is_object())
                for (const auto& [k, v] : fields->items())
                    settings[k] = v;
        }
    return settings;
}

} // namespace

json rootSettings(const json& root, const std::string& type, const TemplateLookup& lookup) {
    return resolve(root, type, lookup, 1);
}

} // namespace engine
