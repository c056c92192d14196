#include "menu_fixture.h"

#include "state/savesystem.h"

#include <random>

namespace menutest {

MenuTest::MenuTest() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("lc-test-menus-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    lc::Savesystem::setDirectory(dir_.string());
    lc::Savesystem::ball.reset();
    lc::Savesystem::flip.reset();
}

MenuTest::~MenuTest() {
    game_.reset();
    lc::Savesystem::ball.reset();
    lc::Savesystem::flip.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void MenuTest::open(const std::string& name, const lc::Dataplayer& record) {
    if (!game_) {
        // Made at the first scene, so a test can name more types first.
        app::GameRecipe recipe;
        recipe.options.headless = true;
        recipe.options.dataDir = dir_.string();
        recipe.options.seed = 3;
        recipe.contentDir = LC_CONTENT_DIR;
        recipe.assetsDir = LC_ASSETS_DIR;
        recipe.extraTypes = extraTypes_;
        game_ = std::make_unique<app::GameSetup>(recipe);
        engine_ = &game_->engine();
    }
    lc::Savesystem::SaveDataplayer(record);
    engine_->openScene(name);
    engine_->frame(0.0);
}

void MenuTest::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        game_->services().pump(++frame_);
        engine_->frame(1.0 / 60.0);
    }
}

} // namespace menutest
