#include "climb/screens.h"

#include "climb/focus.h"
#include "climb/handoff.h"
#include "climb/playermanager.h"
#include "core/log.h"
#include "engine/engine.h"
#include "loading/loadingscreen.h"

namespace climb {

namespace {
// Leaving a run must reach the hub even when the loading screen is missing.
constexpr auto kOpenDirectly = lc::Loadingscreen::WithoutScreen::OpenDirectly;
} // namespace

void Pause::start() {
    canvas = entity().getComponent<engine::ControlGroup>();
}

void Pause::frame(float /*dt*/) {
    const bool held = engine().input().keyHeld("pause");
    if (held && !pauseHeld_) pauseOnFocusLost(engine());
    pauseHeld_ = held;
}

void Pause::Getting() {
    if (canvas) canvas->show();
    engine().time().setTimeScale(0.0f);
}

void Pause::Resuming() {
    if (canvas) canvas->hide();
    engine().time().setTimeScale(1.0f);
}

void Pause::Replaying() {
    engine().time().setTimeScale(1.0f);
    engine().loadScene(levelToReplay(engine(), id.get()));
}

void Pause::Settings(bool showing) {
    if (!canvas) return;
    canvas->alpha = showing ? 1.0f : 0.0f;
    core::log::info("Pause: panel opacity " + std::to_string(canvas->alpha));
    canvas->blocksPointer = showing;
    canvas->interactable = showing;
}

void Pause::Leaving() {
    engine().time().setTimeScale(1.0f);
    if (Saver) {
        Saver->Save();
        Saver->Score();
        Saver.reset();
    }
    lc::Loadingscreen::open(engine(), load, "Accueil", "Pause", kOpenDirectly);
}

void gameover::start() {
    levelid = scene().find("/LevelID");
}

void gameover::Replaying() {
    engine().time().setTimeScale(1.0f);
    engine().loadScene(levelToReplay(engine(), levelid.get()));
}

void gameover::Leaving() {
    engine().time().setTimeScale(1.0f);
    lc::Loadingscreen::open(engine(), load, "Accueil", "gameover", kOpenDirectly);
}

} // namespace climb
