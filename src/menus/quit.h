#pragma once
// quit: the hub's quit control; it asks the device to close the game.

#include "engine/behaviour.h"
#include "state/game_context.h"

namespace lc {

class quit : public engine::Behaviour {
public:
    explicit quit(GameContext context) : context_(context) {}

    void Quit();

private:
    GameContext context_;
};

} // namespace lc
