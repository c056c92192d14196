#include "state/comforts.h"

#include "core/log.h"
#include "state/save_file.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace lc {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kShapes{{
    {"green", "circle"},
    {"yellow", "triangle"},
    {"red", "square"},
    {"blue", "diamond"},
    {"purple", "star"},
    {"cyan", "hexagon"},
}};
} // namespace

std::string Comforts::path(const std::string& directory) {
    return directory + "/comforts.json";
}

std::string Comforts::toJson() const {
    nlohmann::ordered_json j;
    j["tapToggle"] = tapToggle;
    j["reducedMotion"] = reducedMotion;
    j["rubyShapes"] = rubyShapes;
    j["vibration"] = vibration;
    return j.dump() + "\n";
}

std::optional<Comforts> Comforts::fromJson(std::string_view text, std::string& error) {
    const auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Comforts c;
    for (auto& [key, value] : j.items()) {
        bool* field = key == "tapToggle"       ? &c.tapToggle
                      : key == "reducedMotion" ? &c.reducedMotion
                      : key == "rubyShapes"    ? &c.rubyShapes
                      : key == "vibration"     ? &c.vibration
                                               : nullptr;
        // A later version's options are left to it.
        if (!field) continue;
        if (!value.is_boolean()) {
            error = key + " is not true or false";
            return std::nullopt;
        }
        *field = value.get<bool>();
    }
    return c;
}

Comforts Comforts::load(const std::string& directory) {
    const std::string file = path(directory);
    auto r = savefile::read(file, kMaxFileBytes);
    if (r.status == savefile::ReadStatus::Missing) return {};
    std::string error = r.error;
    if (r.status == savefile::ReadStatus::Ok) {
        const std::string text(r.bytes.begin(), r.bytes.end());
        if (auto c = fromJson(text, error)) return *c;
    }
    core::log::warning("Comforts file " + file + " cannot be read (" + error + "); using the defaults");
    return {};
}

bool Comforts::save(const std::string& directory) const {
    const std::string text = toJson();
    std::string error;
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (savefile::replace(path(directory), bytes, error)) return true;
    core::log::error("Could not save " + path(directory) + ": " + error);
    return false;
}

std::string_view rubyShape(std::string_view colour) {
    for (auto [name, shape] : kShapes)
        if (name == colour) return shape;
    return {};
}

std::string rubySprite(std::string_view colour, const Comforts* comforts, std::string_view plain) {
    const std::string_view shape = rubyShape(colour);
    if (!comforts || !comforts->rubyShapes || shape.empty()) return std::string(plain);
    return "Rubies/Shapes/" + std::string(shape);
}

} // namespace lc
