#include "climb/screens.h"

#include "climb/focus.h"
#include "climb/handoff.h"
#include "climb/playermanager.h"
#include "core/log.h"
#include "core/text_cut.h"
#include "engine/engine.h"
#include "engine/ui/controls.h"
#include "loading/loadingscreen.h"
#include "platform/score_verdicts.h"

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
    if (auto* verdicts = engine().services().find<platform::ScoreVerdicts>())
        refusalsSeen_ = verdicts->refusals();
}

void gameover::frame(float /*dt*/) {
    auto* verdicts = engine().services().find<platform::ScoreVerdicts>();
    engine::Text* line = notice ? notice->getComponent<engine::Text>() : nullptr;
    if (!verdicts || !line) return;
    // A refusal found when the screen opened is an earlier run's: the leaderboard screen tells it.
    const std::string reason = verdicts->refusals() > refusalsSeen_ ? verdicts->lastRefusal() : std::string();
    line->text = reason.empty() ? std::string() : noticeFor(reason);
}

std::string gameover::noticeFor(const std::string& reason) {
    return core::cutToFit(std::string(kRefused) + reason, kNoticeChars);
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
