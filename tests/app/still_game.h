#pragma once
// A headless game on the shipped content, played by an input script in canvas units, frame by
// frame as the window plays it: the fixture of the still-picture and calm-menu tests.

#include "app/calm_menu.h"
#include "app/game_setup.h"
#include "app/input_source.h"
#include "engine/render/look_signature.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace apptest {

constexpr int kWidth = 540, kHeight = 960;

class StillGame {
public:
    StillGame(const std::string& scene, const std::string& script) {
        folder_ =
            std::filesystem::temp_directory_path() / ("lc-still-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(folder_);
        app::GameRecipe recipe;
        recipe.options.headless = true;
        recipe.options.dataDir = folder_.string();
        recipe.options.cloudDir = (folder_ / "cloud").string();
        recipe.contentDir = LC_CONTENT_DIR;
        recipe.assetsDir = LC_ASSETS_DIR;
        game_.emplace(recipe);
        play(script);
        game_->engine().input().screen = {kWidth, kHeight};
        game_->engine().openScene(scene);
    }
    ~StillGame() {
        game_.reset();
        std::filesystem::remove_all(folder_);
    }

    // The input script from here on (its frames counted from the scene's first).
    void play(const std::string& script) {
        std::string error;
        script_ = app::InputScript::parse(script, "test", error);
        source_.emplace(*script_);
    }
    // One game frame; whether the player did something in it.
    bool frame() {
        ++frame_;
        game_->services().pump(static_cast<std::uint64_t>(frame_));
        engine::InputState& input = game_->engine().input();
        const core::Vec2 before = input.pointer;
        source_->feed(frame_, input, 1.0 / 60.0);
        const bool acted = app::CalmMenu::acting(input, before);
        game_->engine().frame(1.0 / 60.0);
        return acted;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    std::uint64_t look() { return engine::lookSignature(game_->engine(), kWidth, kHeight); }
    engine::LookParts parts() { return engine::lookParts(game_->engine(), kWidth, kHeight); }
    engine::Engine& engine() { return game_->engine(); }
    long long frameCount() const { return frame_; }

private:
    std::filesystem::path folder_;
    std::optional<app::GameSetup> game_;
    std::optional<app::InputScript> script_;
    std::optional<app::InputSource> source_;
    long long frame_ = 0;
};

} // namespace apptest
