#pragma once
// Which of the 32 layers collide with which, and the layers' names; read from content/physics.json.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LayerMatrix {
public:
    LayerMatrix();
    // Reads {"layers": {"Ball": 6, ...}, "ignore": [["Ball", "Lava"], [6, 9]]}; a missing file
    // gives the default (every layer collides with every layer). Bad content throws LoadError.
    static LayerMatrix load(const std::filesystem::path& file);

    bool collides(int a, int b) const { return (masks_[a & 31] >> (b & 31)) & 1u; }
    void setCollides(int a, int b, bool on);
    std::uint32_t mask(int layer) const { return masks_[layer & 31]; }

    std::optional<int> layerNamed(std::string_view name) const;
    const std::string& name(int layer) const { return names_[layer & 31]; }

private:
    std::array<std::uint32_t, 32> masks_{};
    std::array<std::string, 32> names_{};
};

} // namespace engine
