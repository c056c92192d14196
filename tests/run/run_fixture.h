#pragma once
// The Volcano run on the game's own content, headless, with local services and a save folder of its
// own: the fixture of the tests that play the real scene.

#include "app/game_setup.h"
#include "climb/ball.h"
#include "climb/manager.h"
#include "climb/playermanager.h"
#include "engine/engine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace runtest {

class RunTest : public ::testing::Test {
protected:
    RunTest();
    ~RunTest() override;

    engine::Engine& eng() { return *engine_; }
    engine::Scene& scene() { return engine_->scene(); }
    // Opens a run scene (Volcano unless told) and runs one frame of no time, so everything in it starts.
    void open(const std::string& name = "Volcano");
    void run(int frames);
    // Finds the scene's ball again (after a scene change).
    void bindBall();

    climb::Manager& manager();
    climb::Playermanager& keeper();
    engine::Entity& ballEntity();
    climb::ball& theBall();
    // Takes the ball out of whatever holds it and puts it, still, at `at`.
    void dropBallAt(core::Vec3 at);

    std::filesystem::path dir_;
    std::unique_ptr<app::GameSetup> game_;
    engine::Engine* engine_ = nullptr; // the game's
    engine::Ref<engine::Entity> ball_; // found when the scene opens: gadgets re-parent it
    std::uint64_t frame_ = 0;
};

} // namespace runtest
