#include "menus/mainmenu.h"

#include "boot/savecloudy.h"
#include "climb/hud.h"
#include "climb/playermanager.h"
#include "core/log.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"
#include "loading/loadingscreen.h"
#include "platform/account_ids.h"
#include "platform/services.h"
#include "state/savesystem.h"

namespace lc {

namespace {

void skipState(engine::Entity* e, const char* state, double time) {
    auto* animator = e ? e->getComponent<engine::Animator>() : nullptr;
    engine::AnimState* s = animator ? animator->state(state) : nullptr;
    if (!s) {
        core::log::warning(std::string("The hub has no intro animation \"") + state + "\" to skip");
        return;
    }
    s->time = time;
}

} // namespace

void Mainmenu::start() {
    canvas = entity().getComponent<engine::ControlGroup>();
    g = SaveCloudy::Instance(*context_.services);
    startSequence(newsLater());
    refreshflipui();
    if (Quick) engine().destroy(*Quick, kQuickLife);
}

void Mainmenu::frame(float /*dt*/) {
    if (!account) return;
    const bool in = context_.services && context_.services->games && context_.services->games->signedIn();
    // Signed in, the button signs out and in again: another account.
    account->text = in ? kSwitch : kSignIn;
}

engine::Sequence Mainmenu::newsLater() {
    co_await engine::wait(kNewsDelay);
    news();
}

void Mainmenu::refreshflipui() {
    Savesystem::flipskin();
    if (flip) flip->sprite = Savesystem::flip;
}

void Mainmenu::news() {
    const auto stored = Savesystem::LoadDataplayer();
    if (!stored || !stored->newed2) return;
    if (windows) {
        engine().instantiate(windows, {0, 0, 0});
    } else {
        core::log::warning("Mainmenu has no news window to show");
    }
    if (!Saver) {
        core::log::error("Mainmenu has no keeper: the news will show again");
        return;
    }
    // The keeper's copy is from the hub's start; the shop or a cloud load may have saved since, and a
    // save from the old copy would undo that. So the keeper takes the record just read first.
    Saver->dat = *stored;
    Saver->load();
    Saver->newed2 = false;
    Saver->Save();
}

void Mainmenu::open(const std::string& level) {
    Loadingscreen::open(engine(), load, level, "Mainmenu");
}

void Mainmenu::Play() {
    open("Volcano");
}

void Mainmenu::Tutorial() {
    open("Tutorial");
}

void Mainmenu::More() {
    if (cred) return; // one credits window at a time; a closed one reads as gone
    if (!credit) {
        core::log::warning("Mainmenu has no credits window");
        return;
    }
    cred = &engine().instantiate(credit, {0, 0, 0});
}

void Mainmenu::postAndShowLeaderboards() {
    auto& games = *context_.services->games;
    const auto stored = Savesystem::LoadDataplayer();
    if (stored) {
        // The answers are not waited for: the screen shows what the leaderboards hold.
        games.postScore(std::string(platform::account::kLeaderboardNormal), stored->record);
        games.postScore(std::string(platform::account::kLeaderboardSurvival), stored->recordsurvival);
    }
    games.showLeaderboards();
}

void Mainmenu::Leader() {
    auto& games = *context_.services->games;
    if (games.signedIn()) {
        postAndShowLeaderboards();
        return;
    }
    engine::Ref<Mainmenu> self(this);
    games.signIn(platform::SignInInteractivity::CanPromptAlways).then([self](const platform::Status& status) {
        if (status != platform::Status::Success) return;
        if (Mainmenu* m = self.get()) m->postAndShowLeaderboards();
    });
}

void Mainmenu::Connect() {
    auto& games = *context_.services->games;
    if (games.signedIn()) games.signOut();
    Auth();
}

void Mainmenu::Auth() {
    engine::Ref<Mainmenu> self(this);
    context_.services->games->signIn(platform::SignInInteractivity::CanPromptAlways)
        .then([self](const platform::Status&) {
            Mainmenu* m = self.get();
            if (!m) return;
            // Asked whatever the answer: signed out, the slot's opening fails and says so.
            if (m->g) {
                m->g->m_saving = false;
                m->g->OpenSavedGame(SaveCloudy::m_saveName);
            }
            // The displays read the file as it is now; the cloud copy shows when the hub opens next.
            if (m->coiner) m->coiner->Refreshglob();
            if (m->recorder) m->recorder->Refreshglob();
            if (m->Saver) m->Saver->load();
        });
}

void Mainmenu::Animskip() {
    skipState(intr.get(), "UIintro", kSkipTo);
    skipState(intrcam.get(), "introcam", kSkipTo);
}

void Mainmenu::show(bool showing) {
    if (canvas) canvas->setShown(showing);
}

} // namespace lc
