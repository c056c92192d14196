#pragma once
// rubymanager: the hub's ruby screen. It shows the rubies of the player record, each at its slot's
// place in its colour; with all six held it shows the play control and "6/6, Stage Unlocked", and
// the play control opens the Ruby Cavern through the loading screen.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ControlGroup;
class Text;
} // namespace engine

namespace lc {

class rubymanager : public engine::Behaviour {
public:
    // Template settings.
    std::vector<engine::Ref<engine::Entity>> Places; // one display place per ruby slot, in order
    engine::TemplateRef ruby;                        // the ruby shown at a place (carries a Ruby)
    engine::TemplateRef load;                        // the loading screen
    engine::Ref<engine::Entity> Playbutt;            // the play control, hidden until six are held
    engine::Ref<engine::Text> help;                  // receives "6/6, Stage Unlocked"
    // Ours: the world group the places sit in, shown with the screen (the rubies are world
    // sprites, which the hub's other screens must not show).
    engine::Ref<engine::Entity> shelf;
    // State.
    std::int32_t ind = 0;   // place index, advanced once per slot
    std::int32_t final = 0; // rubies held

    static constexpr const char* kUnlocked = "6/6, Stage Unlocked";

    void start() override;

    // Opens the scene `level` (the cavern) through the loading screen.
    void Play(const std::string& level);
    // Shows or hides the screen: its controls and the shelf of rubies.
    void show(bool showing);

private:
    engine::Ref<engine::ControlGroup> canvas_; // the screen's own group, taken at start
};

} // namespace lc
