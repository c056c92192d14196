#include "climb/focus.h"

#include "climb/screens.h"
#include "engine/engine.h"
#include "engine/ui/group.h"

namespace climb {

bool pauseOnFocusLost(engine::Engine& engine) {
    Pause* pause = engine.scene().findComponent<Pause>();
    if (!pause || !pause->isActiveAndEnabled()) return false;
    // Open, or time already frozen by it (its settings screen shows over a hidden panel).
    const bool open = (pause->canvas && pause->canvas->interactable) || engine.time().timeScale() == 0.0f;
    if (open) return false;
    pause->Getting();
    return true;
}

} // namespace climb
