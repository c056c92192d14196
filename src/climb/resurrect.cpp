#include "climb/resurrect.h"

#include "climb/ball.h"
#include "climb/hud.h"
#include "climb/launcher.h"
#include "climb/lava.h"
#include "climb/manager.h"
#include "climb/playermanager.h"
#include "core/log.h"
#include "core/numeric.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "platform/account_ids.h"
#include "platform/listener.h"
#include "platform/services.h"
#include "state/savesystem.h"

namespace climb {

namespace {

using platform::Listener;

std::int32_t storedCoins() {
    const auto stored = lc::Savesystem::LoadDataplayer();
    return stored ? stored->coins : 0;
}

} // namespace

platform::RewardedVideo* resurrect::video() {
    auto* services = engine().services().find<platform::Services>();
    return services ? services->video.get() : nullptr;
}

bool resurrect::showing() const {
    return entity().activeInHierarchy();
}

void resurrect::start() {
    prepare();
}

void resurrect::prepare() {
    if (prepared_) return;
    prepared_ = true;
    if (auto* v = video(); v && v->supported() && !v->initialized())
        v->initialize(std::string(platform::account::kAdvertGameId), false, Listener<AdListener>::of(*this));
    showPrice();
    refreshCount();
}

void resurrect::resu(bool br) {
    entity().setActive(true);
    prepare();
    if (notenough) notenough->setActive(false);
    if (current) current->text = std::to_string(Saver ? core::roundHalfEven(Saver->metering) : 0);
    if (record) {
        const auto stored = lc::Savesystem::LoadDataplayer();
        record->text = std::to_string(stored ? stored->record : 0);
    }
    refreshCount();
    if (Newrecord) Newrecord->setActive(br);
    if (Saver) Saver->Score();
}

void resurrect::Pay() {
    const std::int32_t have = storedCoins();
    if (have < payment) {
        say(kNotEnough);
        return;
    }
    core::log::info("Purple stones before the revive: " + std::to_string(have));
    if (Saver) {
        Saver->c = -payment;
        payment *= 2;
        Saver->Save();
        Saver->c = 0;
    } else {
        payment *= 2;
    }
    Respawn();
    entity().setActive(false);
    showPrice();
    refreshCount();
}

void resurrect::LoadRewardedAd(const std::string& placementId) {
    if (placementId != myPlacementId) return;
    platform::RewardedVideo* v = video();
    if (!v) {
        core::log::warning("No advertising service: no video to show");
        say(kAdFailed);
        return;
    }
    if (!v->supported() || v->initialized())
        v->load(myPlacementId, Listener<AdListener>::of(*this));
    else
        v->initialize(std::string(platform::account::kAdvertGameId), false, Listener<AdListener>::of(*this));
}

void resurrect::Skip() {
    if (gameover) engine().instantiate(gameover, entity().transform().position());
    // The height and the best show under the game-over screen, as a run without revives shows them;
    // the offer has already celebrated a record.
    if (ball)
        if (auto* b = ball->getComponent<climb::ball>()) b->showScores(false);
    engine().destroy(entity());
}

void resurrect::onInitializationComplete() {
    core::log::info("Advertising initialisation complete.");
}

void resurrect::onInitializationFailed(platform::AdError error, const std::string& message) {
    core::log::info(std::string("Advertising initialisation failed: ") + platform::adErrorName(error) +
                    " - " + message);
}

void resurrect::onAdLoaded(const std::string& placement) {
    core::log::info("Ad loaded: " + placement);
    if (auto* v = video()) v->show(placement, Listener<AdListener>::of(*this));
}

void resurrect::onAdFailedToLoad(const std::string& placement, platform::AdError error,
                                 const std::string& message) {
    core::log::info("Error showing Ad Unit " + placement + ": " + platform::adErrorName(error) + " - " +
                    message);
    // A video that cannot come is said on the offer, so the player knows to choose another way.
    say(kAdFailed);
}

void resurrect::onShowFailure(const std::string& placement, platform::AdError error,
                              const std::string& message) {
    core::log::info("Ad show failed: " + placement + ": " + platform::adErrorName(error) + " - " + message);
    say(kAdFailed);
}

void resurrect::onShowStart(const std::string& placement) {
    core::log::info("Ad show started: " + placement);
    if (auto* v = video()) v->hideBanner();
}

void resurrect::onShowClick(const std::string& placement) {
    core::log::info("Ad clicked: " + placement);
}

void resurrect::onShowComplete(const std::string& placement, platform::ShowCompletion completion) {
    core::log::info("Ad show complete: " + placement + " " + platform::showCompletionName(completion));
    switch (completion) {
    case platform::ShowCompletion::Completed:
        // A reward that arrives when no death waits for it (the offer already closed) gives nothing.
        if (!showing()) return;
        Respawn();
        entity().setActive(false);
        showPrice();
        refreshCount();
        if (campub) campub->setActive(false);
        break;
    case platform::ShowCompletion::Skipped:
        break;
    case platform::ShowCompletion::Unknown:
        say(kAdFailed);
        break;
    }
}

void resurrect::Respawn() {
    core::Vec3 p{};
    if (mana && mana->goals.size() >= 3 && mana->goals[mana->goals.size() - 3]) {
        p = mana->goals[mana->goals.size() - 3]->transform().position();
    } else if (mana && !mana->goals.empty() && mana->goals.front()) {
        core::log::warning("resurrect: the goal window is short; respawning on its oldest goal");
        p = mana->goals.front()->transform().position();
    } else if (ball) {
        core::log::error("resurrect: no goal to respawn on; the ball goes back where it died");
        p = ball->transform().position();
    }

    if (lava) lava->entity().transform().setPosition({p.x, p.y - kLavaBelow, p.z});
    auto* b = ball ? ball->getComponent<climb::ball>() : nullptr;
    if (ball) {
        ball->setParent(nullptr, true);
        ball->transform().setPosition(p);
        if (auto* body = ball->getComponent<engine::RigidBody>()) {
            body->setType(engine::BodyType::Dynamic);
            body->setVelocity({0, 0});
        }
    }
    if (b) {
        b->alive = true;
        if (b->ballheat) b->ballheat->setActive(true);
        if (b->pausebutt) b->pausebutt->setActive(true);
    }
    if (Saver) {
        Saver->c = 0; // the death's save already added this life's coins
        Saver->setBallAlive(true);
    }
    if (lava) lava->volcan = true;
    if (ball) ball->setActive(true);

    if (cheer) cheer->Celebrate();
    if (propy) engine().destroy(*propy);
    if (!prop) {
        core::log::error("resurrect: no launcher to respawn in");
        return;
    }
    engine::Entity& launcher = engine().instantiate(prop, p);
    propy = launcher;
    bool turning = false;
    for (auto& c : launcher.components())
        if (auto* l = dynamic_cast<Launcher*>(c.get())) {
            l->setTurning();
            turning = true;
        }
    if (!turning) core::log::warning("resurrect: the launcher template cannot turn");
}

void resurrect::say(const std::string& message) {
    if (!notenough) return;
    notenough->setActive(true);
    if (auto* t = notenough->getComponent<engine::Text>()) t->text = message;
}

void resurrect::showPrice() {
    if (uiprice) uiprice->text = std::to_string(payment);
}

void resurrect::refreshCount() {
    if (count) count->Refreshglob(0);
}

} // namespace climb
