#pragma once
// The climb's calls into the pieces that are not here yet: the cloud save, the loading screen, the
// level marker and the revive offer. Each is one function, so wiring them is a change to this file.

#include "engine/fields.h"

#include <string>

namespace engine {
class Engine;
class Entity;
class Behaviour;
} // namespace engine

namespace climb {

// Starts the cloud save of the player record (the keeper only calls it when signed in).
void startCloudSave(engine::Engine& engine);
// Opens a scene through the loading screen `load` with its target `level`.
void openThroughLoadingScreen(engine::Engine& engine, const engine::TemplateRef& load,
                              const std::string& level);
// The scene that a replay reloads, as the level marker names it.
std::string levelToReplay(engine::Engine& engine, engine::Entity* marker);
// Shows the revive offer `resu` with the new-record flag; false when there is none to show.
bool offerRevive(engine::Behaviour* resu, bool br);

} // namespace climb
