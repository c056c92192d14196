#pragma once
// Endtutorial: the tutorial's finish zone. The ball reaching it marks the tutorial complete, saves
// the run and shows the end panel; every entry saves and shows it again.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"

namespace engine {
class ControlGroup;
}

namespace climb {
class Playermanager;
}

namespace lc {

class Endtutorial : public engine::Behaviour {
public:
    // Template settings.
    engine::Ref<climb::Playermanager> Saver;  // the tutorial scene's run keeper
    engine::Ref<engine::ControlGroup> canvas; // the end panel

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace lc
