#pragma once
// gamemodes: the hub's mode screen. It shows both records and opens the scene of the pressed mode
// through the loading screen; the scene's own keeper decides which record the run competes for.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"

#include <string>

namespace engine {
class ControlGroup;
class Text;
} // namespace engine

namespace lc {

class gamemodes : public engine::Behaviour {
public:
    engine::Ref<engine::ControlGroup> canvas; // the screen's own group, taken at start
    // Template settings.
    engine::TemplateRef load;       // the loading screen
    engine::Ref<engine::Text> surv; // the best survival height
    engine::Ref<engine::Text> endl; // the best normal height

    void start() override;

    void Play(const std::string& level);
    void show(bool showing);
    void Goback();
};

} // namespace lc
