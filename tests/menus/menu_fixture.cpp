#include "menu_fixture.h"

#include "app/game.h"
#include "engine/resources.h"
#include "state/savesystem.h"

#include <random>

namespace menutest {

MenuTest::MenuTest() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("lc-test-menus-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    options_.headless = true;
    options_.dataDir = dir_.string();
    options_.seed = 3;
    engine::Resources::setRoot(LC_ASSETS_DIR);
    platform_ = std::make_unique<app::PlatformSetup>(options_);
    lc::Savesystem::setDirectory(dir_.string());
    lc::Savesystem::ball.reset();
    lc::Savesystem::flip.reset();
    app::registerAll(registry_, platform_->context());
}

MenuTest::~MenuTest() {
    engine_.reset();
    platform_.reset();
    lc::Savesystem::ball.reset();
    lc::Savesystem::flip.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void MenuTest::open(const std::string& name, const lc::Dataplayer& record) {
    lc::Savesystem::SaveDataplayer(record);
    if (!engine_) {
        if (extraTypes_) extraTypes_(registry_);
        engine::EngineConfig config;
        config.contentDir = LC_CONTENT_DIR;
        config.seed = 3;
        engine_ = std::make_unique<engine::Engine>(registry_, config);
        platform_->attach(*engine_);
        engine_->services().provide<platform::Services>(platform_->services());
    }
    engine_->openScene(name);
    engine_->frame(0.0);
}

void MenuTest::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        platform_->services().pump(++frame_);
        engine_->frame(1.0 / 60.0);
    }
}

} // namespace menutest
