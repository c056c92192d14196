#pragma once
// RubyCavern: the goal at the end of the Ruby Cavern. The ball reaching it stops the lava, swaps
// the pause control for the leave control, gives the first completion its reward window, 1000
// coins and the completion mark, and reports the cavern's achievement when signed in.

#include "climb/lavagoal.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"
#include "state/game_context.h"

namespace climb {
class Lava;
class Playermanager;
} // namespace climb

namespace lc {

class RubyCavern : public climb::Lavagoal {
public:
    explicit RubyCavern(GameContext context) : context_(context) {}

    // Template settings.
    engine::TemplateRef load;                // the loading screen
    engine::TemplateRef windows;             // the reward window of the first completion
    engine::Ref<engine::Entity> Leave;       // the leave control, shown at the goal
    engine::Ref<climb::Playermanager> Saver; // the cavern's run keeper
    engine::Ref<engine::Entity> Pause;       // the pause control, hidden at the goal
    // `lav`, the stage's lava, is set by the stage's lava spawner when it makes the lava.

    static constexpr int kReward = 1000;
    // The main menu as the leave control names it; the loader finds "Accueil" under it.
    static constexpr const char* kMainMenu = "accueil";

    void onTriggerEnter(engine::Collider& other) override;

    // Leaves for the main menu through the loading screen.
    void Mainmenu();

private:
    GameContext context_;
};

} // namespace lc
