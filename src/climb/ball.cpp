#include "climb/ball.h"

#include "climb/cameracode.h"
#include "climb/cheer.h"
#include "climb/hud.h"
#include "climb/playermanager.h"
#include "climb/resurrect.h"
#include "core/log.h"
#include "core/numeric.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "state/buzz.h"
#include "state/savesystem.h"

namespace climb {

void ball::start() {
    skinner = entity().getComponent<engine::SpriteRenderer>();
    equipskin();
}

void ball::frame(float /*dt*/) {
    if (!Saver) return;
    Saver->metering = Saver->tempmeter + entity().transform().position().y;
    // The record is cheered the moment the climb passes it, once a run.
    if (!recordCheered_ && passedRecord(Saver->metering)) {
        recordCheered_ = true;
        if (recordcheer) recordcheer->Celebrate();
    }
}

std::int32_t ball::recordAtStart() {
    if (runRecord_ < 0) {
        const auto player = lc::Savesystem::LoadDataplayer();
        runRecord_ = player ? (Saver && Saver->survivalmode ? player->recordsurvival : player->record) : 0;
    }
    return runRecord_;
}

bool ball::passedRecord(float height) {
    const std::int32_t record = recordAtStart();
    return record >= 1 && core::roundHalfEven(height) > record;
}

void ball::equipskin() {
    lc::Savesystem::ballskin();
    if (skinner && lc::Savesystem::ball) skinner->sprite = lc::Savesystem::ball;
}

void ball::coinplus(std::int32_t coin) {
    if (Saver) Saver->c += coin;
    if (coincounter)
        if (auto* counter = coincounter->getComponent<Counter>()) counter->Refresh(coin);
}

void ball::Rubisplus(const std::string& collect, std::int32_t id) {
    if (!Saver) return;
    if (id < 0 || id >= static_cast<std::int32_t>(Saver->rubis.size())) {
        core::log::warning("ball: ruby slot " + std::to_string(id) + " does not exist");
        return;
    }
    auto& slot = Saver->rubis[static_cast<size_t>(id)];
    const engine::TemplateRef& popup = (slot != collect) ? plusrub : dejarub;
    if (popup) engine().destroy(engine().instantiate(popup, {0, 0, 0}), 2.0);
    slot = collect;
}

void ball::Death(std::int32_t /*ways*/) {
    if (!alive) return;
    alive = false;
    lc::buzz(engine(), platform::Buzz::Death);
    if (Saver) Saver->setBallAlive(false);
    entity().setParent(nullptr, true);

    const float m = Saver ? Saver->metering : 0.0f;
    const bool survival = Saver && Saver->survivalmode;
    // Read before this death's save raises it.
    recordAtStart();
    if (Saver) Saver->Save();
    // A record is celebrated once a run, when the record the run began with is passed: a first run
    // beats nothing, and a revived run does not beat its own first life.
    const bool br = !recordCelebrated_ && passedRecord(m);
    if (br) recordCelebrated_ = true;

    if (pausebutt) pausebutt->setActive(false);
    if (auto* body = entity().getComponent<engine::RigidBody>()) body->setType(engine::BodyType::Static);
    const core::Vec3 here = entity().transform().position();
    if (explosion) engine().destroy(engine().instantiate(explosion, here), 1.0);

    if (resu) {
        resu->resu(br);
    } else {
        if (gameover) Screendeath = &engine().instantiate(gameover, here);
        showScores(br);
        if (survival) Saver->Score();
    }

    if (ballheat) ballheat->setActive(false);
    entity().setActive(false);
}

void ball::showScores(bool newRecord) {
    if (!scores) return;
    engine::Entity& panel = engine().instantiate(scores, entity().transform().position());
    const auto after = lc::Savesystem::LoadDataplayer();
    const bool survival = Saver && Saver->survivalmode;
    const std::int32_t best = after ? (survival ? after->recordsurvival : after->record) : 0;
    if (auto* display = panel.getComponent<scoresdisplay>())
        display->Showsc(newRecord, core::roundHalfEven(Saver ? Saver->metering : 0.0f), best);
}

void ball::Upmeter(float decal) {
    if (Saver) Saver->tempmeter += decal;
}

void Deathtrigger::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (e.tag() != "Player") return;
    if (auto* b = e.getComponent<ball>()) b->Death(0);
}

void anticheat::onTriggerEnter(engine::Collider& other) {
    engine::Entity& e = other.entity();
    if (e.layer() != 13) return;
    auto* rig = e.getComponent<Cameracode>();
    if (!rig || !rig->self) return;
    if (auto* b = rig->self->getComponent<ball>()) b->Death(0);
}

} // namespace climb
