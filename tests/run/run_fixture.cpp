#include "run_fixture.h"

#include "app/game.h"
#include "engine/physics/rigid_body.h"
#include "engine/resources.h"
#include "state/savesystem.h"

#include <random>

namespace runtest {

RunTest::RunTest() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("lc-test-run-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    options_.headless = true;
    options_.dataDir = dir_.string();
    options_.seed = 3;
    engine::Resources::setRoot(LC_ASSETS_DIR);
    platform_ = std::make_unique<app::PlatformSetup>(options_);
    lc::Savesystem::setDirectory(dir_.string());
    lc::Savesystem::SaveDataplayer(lc::Dataplayer{});
    app::registerAll(registry_, platform_->context());
    engine::EngineConfig config;
    config.contentDir = LC_CONTENT_DIR;
    config.seed = 3;
    engine_ = std::make_unique<engine::Engine>(registry_, config);
    platform_->attach(*engine_);
    engine_->services().provide<platform::Services>(platform_->services());
}

RunTest::~RunTest() {
    engine_.reset();
    platform_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void RunTest::open(const std::string& name) {
    engine_->openScene(name);
    engine_->frame(0.0);
    bindBall();
}

void RunTest::bindBall() {
    auto* b = scene().findComponent<climb::ball>();
    if (!b) throw std::runtime_error("Volcano has no ball");
    ball_ = engine::Ref<engine::Entity>(b->entity());
}

void RunTest::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        platform_->services().pump(++frame_); // the platform's answers, as the app delivers them
        engine_->frame(1.0 / 60.0);
    }
}

climb::Manager& RunTest::manager() {
    auto* m = scene().findComponent<climb::Manager>();
    if (!m) throw std::runtime_error("Volcano has no Manager");
    return *m;
}

climb::Playermanager& RunTest::keeper() {
    auto* k = scene().findComponent<climb::Playermanager>();
    if (!k) throw std::runtime_error("Volcano has no keeper");
    return *k;
}

engine::Entity& RunTest::ballEntity() {
    if (!ball_) throw std::runtime_error("the ball is gone");
    return *ball_;
}

climb::ball& RunTest::theBall() {
    return *ballEntity().getComponent<climb::ball>();
}

void RunTest::dropBallAt(core::Vec3 at) {
    engine::Entity& b = ballEntity();
    b.setParent(nullptr);
    auto* rb = b.getComponent<engine::RigidBody>();
    rb->setType(engine::BodyType::Dynamic);
    rb->setVelocity({0, 0});
    b.transform().setPosition(at);
}

} // namespace runtest
