#include "run_fixture.h"

#include "engine/physics/rigid_body.h"
#include "state/savesystem.h"

#include <random>

namespace runtest {

RunTest::RunTest() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("lc-test-run-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    app::GameRecipe recipe;
    recipe.options.headless = true;
    recipe.options.dataDir = dir_.string();
    recipe.options.seed = 3;
    recipe.contentDir = LC_CONTENT_DIR;
    recipe.assetsDir = LC_ASSETS_DIR;
    game_ = std::make_unique<app::GameSetup>(recipe);
    lc::Savesystem::SaveDataplayer(lc::Dataplayer{});
    engine_ = &game_->engine();
}

RunTest::~RunTest() {
    game_.reset();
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
        game_->services().pump(++frame_); // the platform's answers, as the app delivers them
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
