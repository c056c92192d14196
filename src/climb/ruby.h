#pragma once
// Ruby: a pickup worth five coins that also fills one of the six ruby slots with its colour.

#include "engine/behaviour.h"
#include "engine/render/sprite_renderer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace climb {

class Ruby : public engine::Behaviour {
public:
    // The six colours in slot order: a random ruby of colour i fills slot i.
    static constexpr std::array<std::string_view, 6> kColours = {"green", "yellow", "red",
                                                                 "blue",  "purple", "cyan"};

    std::string colori;                        // colour name; drawn at start when hasard is set
    std::int32_t ind = 0;                      // the slot it fills, 0..5
    bool hasard = false;                       // draws its colour and slot at start
    engine::Ref<engine::SpriteRenderer> rend;  // the body, tinted with the colour
    engine::Ref<engine::SpriteRenderer> light; // the glow, tinted with the colour

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Tints rend and light with a colour of the table; any other name (or none) changes nothing.
    void Setcolor(std::string couleur);
    // The table's slot of a colour name, compared exactly; none for a name outside it.
    static std::optional<std::int32_t> slotOf(std::string_view couleur);

    bool collected() const { return !here; }

private:
    bool here = true; // not collected yet
};

} // namespace climb
