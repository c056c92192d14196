#include "support.h"

#include "climb/layers.h"
#include "climb/register.h"
#include "core/log.h"
#include "engine/loader.h"
#include "engine/render/camera.h"
#include "state/savesystem.h"

#include <random>

namespace climbtest {

ClimbTest::ClimbTest() {
    std::random_device rd;
    dir_ =
        std::filesystem::temp_directory_path() / ("lc-climb-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    lc::Savesystem::setDirectory(dir_.string());
    store(lc::Dataplayer{});
    auto games = std::make_unique<platform::ScriptedGameServices>(services_.answers);
    games_ = games.get();
    services_.games = std::move(games);

    climb::registerBehaviours(registry_);
    engine::EngineConfig config;
    config.contentDir = LC_TEST_CONTENT_DIR;
    config.seed = 7;
    startEngine(config, 1.0 / 60.0);
    engine_->services().provide(services_);
    engine_->openScene("Empty");
}

ClimbTest::~ClimbTest() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void ClimbTest::store(const lc::Dataplayer& d) {
    lc::Savesystem::SaveDataplayer(d);
}

lc::Dataplayer ClimbTest::stored() {
    auto d = lc::Savesystem::LoadDataplayer();
    EXPECT_TRUE(d.has_value());
    return d.value_or(lc::Dataplayer{});
}

climb::Playermanager& ClimbTest::keeper(bool volcano, bool survival) {
    engine::Entity& e = scene().createEntity("Keeper");
    auto& k = e.addComponent<climb::Playermanager>();
    k.Volcano = volcano;
    k.survivalmode = survival;
    return k;
}

climb::ball& ClimbTest::makeBall(core::Vec2 at, climb::Playermanager* saver) {
    engine::Entity& e = scene().createEntity("Ball");
    e.setTag("Player");
    e.setLayer(climb::kBallLayer);
    e.transform().setPosition({at.x, at.y, 0});
    auto& body = e.addComponent<engine::RigidBody>();
    body.continuous = true;
    e.addComponent<engine::CircleCollider>().radius = 0.35f;
    auto& b = e.addComponent<climb::ball>();
    b.Saver = saver;
    return b;
}

climb::Cameracode& ClimbTest::makeRig(engine::Entity& target) {
    engine::Entity& rig = scene().createEntity("Rig");
    rig.setLayer(climb::kCameraLayer);
    rig.transform().setPosition(target.transform().position() + core::Vec3{0, 3, 0});
    engine::Entity& camEntity = scene().createEntity("Camera", &rig);
    camEntity.transform().setLocalPosition({0, 0, -10});
    camEntity.addComponent<engine::Camera>();
    auto& code = rig.addComponent<climb::Cameracode>();
    code.dad = rig;
    code.self = target;
    return code;
}

climb::Manager& ClimbTest::makeManager(climb::ball& b) {
    engine::Entity& start = scene().createEntity("StartGoal");
    engine::Entity& e = scene().createEntity("Manager");
    auto& m = e.addComponent<climb::Manager>();
    m.ball = b.entity();
    m.goals.emplace_back(start);
    return m;
}

} // namespace climbtest
