#pragma once
// Where the climb meets the other subsystems: the cloud save and the level marker. Each is one
// function.

#include <memory>
#include <string>

namespace engine {
class Engine;
class Entity;
} // namespace engine

namespace lc {
class SaveCloudy;
}

namespace climb {

// Sends the player record to the cloud slot through the holder's own cloud-save object (made on
// first use). The keeper only calls it when signed in.
void startCloudSave(engine::Engine& engine, std::shared_ptr<lc::SaveCloudy>& holder);
// The scene that a replay reloads, as the level marker names it.
std::string levelToReplay(engine::Engine& engine, engine::Entity* marker);

} // namespace climb
