#include "climb/focus.h"

#include "climb/ball.h"
#include "climb/resurrect.h"
#include "climb/screens.h"
#include "engine/engine.h"
#include "engine/ui/group.h"

namespace climb {

bool endOfRunShowing(engine::Engine& engine) {
    engine::Scene& scene = engine.scene();
    if (auto* offer = scene.findComponent<resurrect>(); offer && offer->entity().activeInHierarchy())
        return true;
    if (auto* over = scene.findComponent<gameover>(); over && over->entity().activeInHierarchy()) return true;
    // Between the death and its screen (the frame the offer comes up) the ball is already down.
    if (auto* b = scene.findComponent<ball>(); b && !b->alive) return true;
    return false;
}

bool pauseOnFocusLost(engine::Engine& engine) {
    Pause* pause = engine.scene().findComponent<Pause>();
    if (!pause || !pause->isActiveAndEnabled()) return false;
    // One panel at a time: over the revive offer or the game-over screen nothing runs that a pause
    // would freeze, and a pause panel under them would take their clicks.
    if (endOfRunShowing(engine)) return false;
    // Open, or time already frozen by it (its settings screen shows over a hidden panel).
    const bool open = (pause->canvas && pause->canvas->interactable) || engine.time().timeScale() == 0.0f;
    if (open) return false;
    pause->Getting();
    return true;
}

} // namespace climb
