#pragma once
// A template root's settings for one component type, resolved the way the loader builds them, for
// those who need a template's settings without cloning it (which stage may follow which).

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The JSON of the template with this name, or null when there is none.
using TemplateLookup = std::function<const nlohmann::json*(const std::string& name)>;

// The fields the root of a template gives its first component of `type`: that component's own
// fields when the root is an entity; when the root is an instance of another template, the base
// template's, overridden field by field by the instance's "set" on its root. Null when the root has
// no such component, or its bases run deeper than templates may nest.
nlohmann::json rootSettings(const nlohmann::json& root, const std::string& type,
                            const TemplateLookup& lookup);

} // namespace engine
