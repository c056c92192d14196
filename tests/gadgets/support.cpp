#include "support.h"

#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/layers.h"
#include "curves/register.h"
#include "engine/physics/physics_world.h"
#include "gadgets/register.h"
#include "state/savesystem.h"

#include <unistd.h>

namespace test {

GadgetTest::GadgetTest() {
    dir_ = std::filesystem::temp_directory_path() / ("lavaclimb_gadgets_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    lc::Savesystem::setDirectory(dir_.string());
    gadgets::registerBehaviours(registry_);
    curves::registerBehaviours(registry_);
    engine::EngineConfig config;
    config.contentDir = LC_CONTENT_DIR;
    startEngine(config, 0.02);
    scene().physics().setGravity({0.0f, 0.0f});
}

GadgetTest::~GadgetTest() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
}

engine::Entity& GadgetTest::ballAt(core::Vec2 at) {
    engine::Entity& rig = entity("Rig", {0, 0});
    rig.addComponent<climb::Cameracode>().setEnabled(false);
    engine::Entity& e = entity("Ball", at);
    e.setLayer(climb::kBallLayer);
    body(e).continuous = true;
    circle(e, 0.25f);
    auto& b = e.addComponent<climb::ball>();
    b.setEnabled(false);
    b.Camera = &rig;
    return e;
}

} // namespace test
