#include "app/game_setup.h"

#include "app/game.h"
#include "core/log.h"
#ifdef __EMSCRIPTEN__
#include "app/web_page.h"
#endif
#include "engine/resources.h"
#include "platform/services.h"
#include "state/save_writer.h"
#include "state/savesystem.h"

namespace app {

GameSetup::GameSetup(const GameRecipe& recipe) {
    if (!recipe.assetsDir.empty()) engine::Resources::setRoot(recipe.assetsDir);
    if (recipe.context) {
        context_ = *recipe.context;
    } else {
        platform_.emplace(recipe.options);
        context_ = platform_->context();
    }
    dataDir_ = context_.services->device->dataDirectory();
    std::error_code made;
    std::filesystem::create_directories(dataDir_, made);
    if (made) core::log::error("Cannot make the data directory " + dataDir_.string() + ": " + made.message());
    lc::Savesystem::setDirectory(dataDir_.string());
#ifndef __EMSCRIPTEN__
    if (recipe.savesInBackground) {
        writer_ = std::make_unique<lc::SaveWriter>();
        lc::Savesystem::useWriter(writer_.get());
    }
#endif
    comforts_ = recipe.comforts ? *recipe.comforts : lc::Comforts::load(dataDir_.string());

    registerAll(registry_, context_);
    if (recipe.extraTypes) recipe.extraTypes(registry_);
    engine::EngineConfig config;
    config.contentDir = recipe.contentDir;
    config.seed = recipe.options.seed;
    engine::Engine& e = engine_.emplace(registry_, config);
    if (platform_) platform_->attach(e);
    // Behaviours made without the game context (the run's keeper and gadgets) find them here.
    e.services().provide<platform::Services>(*context_.services);
    e.services().provide<lc::Comforts>(comforts_);
    e.setParticleDensity(comforts_.particleDensity());
    // The saved brightness, when there is a settings file (a first launch has none yet: no error).
    std::error_code none;
    if (std::filesystem::exists(lc::Savesystem::settingsPath(), none))
        if (auto settings = lc::Savesystem::LoadDatasettings())
            e.setBrightness(lc::pictureBrightness(settings->light));
#ifdef __EMSCRIPTEN__
    haptics_ = std::make_unique<web::PageHaptics>();
    e.services().provide<platform::Haptics>(*haptics_);
#endif
}

GameSetup::~GameSetup() {
    engine_.reset();
    if (writer_) {
        writer_->flush();
        lc::Savesystem::useWriter(nullptr);
    }
}

} // namespace app
