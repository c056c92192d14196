#pragma once
// The hub and the run scenes on the game's own content, headless, with local services and a save
// folder of their own: the fixture of the shop and settings tests.

#include "app/game_setup.h"
#include "engine/engine.h"
#include "state/dataplayer.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace menutest {

class MenuTest : public ::testing::Test {
protected:
    MenuTest();
    ~MenuTest() override;

    engine::Engine& eng() { return *engine_; }
    engine::Scene& scene() { return engine_->scene(); }
    // Saves the record, opens the scene and runs one frame of no time so everything starts.
    void open(const std::string& name, const lc::Dataplayer& record = withTutorial());
    void run(int frames);
    template <class T> T& find() {
        auto* t = scene().findComponent<T>();
        if (!t) throw std::runtime_error("the scene has no such behaviour");
        return *t;
    }

    static lc::Dataplayer withTutorial() {
        lc::Dataplayer d;
        d.tutocomplete = true;
        return d;
    }

    std::filesystem::path dir_;
    std::unique_ptr<app::GameSetup> game_; // made by the first open()
    engine::Engine* engine_ = nullptr;     // the game's
    std::uint64_t frame_ = 0;
    // Registers test types before the engine is made.
    std::function<void(engine::Registry&)> extraTypes_;
};

} // namespace menutest
