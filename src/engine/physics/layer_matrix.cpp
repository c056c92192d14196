/*
 * Keeps one 32-bit mask per layer, where bit b of mask a says whether layers a and b collide.
 * Loading starts from the defaults, reads the names, then clears the ignored pairs, in that order
 * because a pair may give a layer by name. Each pair is written to both masks, so either layer
 * gives the same answer.
 */
#include "engine/physics/layer_matrix.h"

#include "engine/json_file.h"
#include "engine/load_error.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {

LayerMatrix::LayerMatrix() {
    masks_.fill(0xffffffffu);
    names_[0] = "Default";
}

void LayerMatrix::setCollides(int a, int b, bool on) {
    // Out-of-range layers wrap, so 33 means 1; this keeps both the index and the shift below 32.
    a &= 31;
    b &= 31;
    if (on) {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

std::optional<int> LayerMatrix::layerNamed(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (names_[i] == name) return i;
    return std::nullopt;
}

LayerMatrix LayerMatrix::load(const std::filesystem::path& file) {
    LayerMatrix m;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return m; // no file: the default layers
    const std::string where = file.string();
    const nlohmann::json j = readContentJson(file, "the layer list");
    if (!j.is_object()) throw LoadError(where, "", "expected an object");
    if (auto it = j.find("layers"); it != j.end()) {
        if (!it->is_object()) throw LoadError(where, "/layers", "expected an object of name: number");
        for (auto& [name, v] : it->items()) {
            if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 31)
                throw LoadError(where, "/layers/" + name, "a layer is a number from 0 to 31");
            // Replaces any name the number had, so naming layer 0 drops "Default" from later
            // lookups.
            m.names_[v.get<int>()] = name;
        }
    }
    auto layerOf = [&](const nlohmann::json& v, const std::string& path) {
        // A number outside 0 to 31 falls through to the throw instead of wrapping as in
        // setCollides.
        if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 31)
            return v.get<int>();
        if (v.is_string())
            if (auto l = m.layerNamed(v.get<std::string>())) return *l;
        throw LoadError(where, path, "unknown layer " + engine::brief(v));
    };
    if (auto it = j.find("ignore"); it != j.end()) {
        if (!it->is_array()) throw LoadError(where, "/ignore", "expected a list of layer pairs");
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& pair = (*it)[i];
            std::string path = "/ignore/" + std::to_string(i);
            if (!pair.is_array() || pair.size() != 2)
                throw LoadError(where, path, "expected a pair of layers");
            // [6, 9] clears bit 9 of mask 6 and bit 6 of mask 9.
            m.setCollides(layerOf(pair[0], path + "/0"), layerOf(pair[1], path + "/1"), false);
        }
    }
    return m;
}

} // namespace engine
