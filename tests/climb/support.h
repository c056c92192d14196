#pragma once
// The climb tests' fixture: an engine on tests/climb/content with the climb's behaviours, a save
// folder of its own, scripted game services, and helpers that build a run in code.

#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/manager.h"
#include "climb/playermanager.h"
#include "core/numeric.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/registry.h"
#include "platform/scripted_game_services.h"
#include "platform/services.h"
#include "scene_test.h"
#include "state/dataplayer.h"

#include <filesystem>
#include <string>

namespace climbtest {

// Frames last 1/60 s unless told otherwise.
class ClimbTest : public test::SceneTest {
protected:
    ClimbTest();
    ~ClimbTest() override;

    // Stores a player record as the save file.
    void store(const lc::Dataplayer& d);
    lc::Dataplayer stored();

    // A run keeper (it starts with the next frame).
    climb::Playermanager& keeper(bool volcano = true, bool survival = false);
    // The ball: tagged "Player", on layer 6, with a body, a collider and its behaviour.
    climb::ball& makeBall(core::Vec2 at, climb::Playermanager* saver);
    // A camera rig following `target`, with its camera on its first child.
    climb::Cameracode& makeRig(engine::Entity& target);
    // A Manager with a starting goal at the origin, not yet started.
    climb::Manager& makeManager(climb::ball& b);
    engine::TemplateRef tpl(const std::string& name) { return engine_->loader().templateNamed(name); }

    std::filesystem::path dir_;
    platform::Services services_;
    platform::ScriptedGameServices* games_ = nullptr;
};

} // namespace climbtest
