#pragma once
// The rule that every piece of the game is placed somewhere: each behaviour the game registers must
// stand on an entity of a scene, or of a template a scene reaches (placed as an instance, or named in
// a setting: a Manager's stages, a spawner's template), so that a piece built and tested cannot sit
// where no player meets it. The few that the game's code adds or opens itself are listed, each with
// its reason (docs/architecture-content.md).

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace contentcheck {

// Behaviours only the code puts on entities, with why.
const std::vector<std::pair<std::string, std::string>>& placedByCode();

// Templates the code opens by name (an overlay a panel opens), reached as a scene is.
const std::vector<std::string>& openedByCode();

// One message per behaviour of `gameTypes` that no reached scene or template places and the code
// does not place either, naming it.
std::vector<std::string> unplacedProblems(const std::filesystem::path& contentDir,
                                          const std::vector<std::string>& gameTypes);

} // namespace contentcheck
