#pragma once
// Download: the bar shown while a flexible update downloads; a slider and a whole percentage.

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/controls.h"
#include "state/game_context.h"

#include <string>

namespace lc {

class Download : public engine::Behaviour {
public:
    explicit Download(GameContext context = {}) : context_(context) {}

    // Template settings.
    engine::Ref<engine::Slider> slid;
    engine::Ref<engine::Text> t;

    // Written by the flexible update, from 0 to 1.
    float progress = 0.0f;

    // Shows `progress` on the slider and as a whole percentage ("46%").
    void stat();
    // Opens an address in the browser (bound to a control of the bar).
    void OpenURL(const std::string& url);

private:
    GameContext context_;
};

} // namespace lc
