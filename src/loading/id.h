#pragma once
// id: the level marker, on a root entity "LevelID" of every level scene; it names the scene it sits
// in, so the pause and game-over screens can open the same level again.

#include "engine/behaviour.h"

#include <string>

namespace lc {

class id : public engine::Behaviour {
public:
    std::string levelname; // template setting
};

} // namespace lc
