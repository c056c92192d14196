#pragma once
// scenelink: a control's way to another scene through the loading screen, for screens that only
// need to send the player on (the stand-in hub and tutorial send them to the climb).

#include "engine/behaviour.h"
#include "engine/fields.h"

#include <string>

namespace lc {

class scenelink : public engine::Behaviour {
public:
    engine::TemplateRef load; // the loading screen
    std::string level;        // the scene to open

    // Clones the loading screen and gives it the scene; without one, opens the scene directly.
    void Open();
};

} // namespace lc
