// Temporary bodies until each behaviour gets its own file.
#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/coin.h"
#include "climb/handoff.h"
#include "climb/hud.h"
#include "climb/lava.h"
#include "climb/manager.h"
#include "climb/playermanager.h"
#include "climb/register.h"
#include "climb/screens.h"
#include "climb/stage.h"
#include "engine/effects/particle_system.h"
#include "engine/registry.h"

namespace climb {
void Playermanager::start() {}
void Playermanager::load() {}
void Playermanager::Save() {}
void Playermanager::Score() {}
void Playermanager::summary(engine::SummaryFields&) const {}
void ball::start() {}
void ball::frame(float) {}
void ball::equipskin() {}
void ball::coinplus(std::int32_t) {}
void ball::Rubisplus(const std::string&, std::int32_t) {}
void ball::Death(std::int32_t) {}
void ball::Upmeter(float) {}
void Deathtrigger::onTriggerEnter(engine::Collider&) {}
void anticheat::onTriggerEnter(engine::Collider&) {}
void Cameracode::start() {}
void Cameracode::frame(float) {}
void Culling::start() {}
void Culling::frame(float) {}
void Culling::onDisable() {}
void Manager::start() {}
std::int32_t Manager::Leveling() { return 1; }
engine::TemplateRef Manager::Randomizing(std::int32_t, std::int32_t) { return nullptr; }
void Manager::Generation(const engine::TemplateRef&, core::Vec3) {}
void Manager::nextstage(engine::Entity*) {}
void Manager::Shiftworld(core::Vec3) {}
void stage::onTriggerEnter(engine::Collider&) {}
void Goal::onTriggerEnter(engine::Collider&) {}
void registerBehaviours(engine::Registry&) {}
} // namespace climb
