// Scene changes: at the end of the frame, in the background with a notice, when the scene cannot be
// opened, and by a name that differs from the scene's only in letter case.

#include "core/log.h"
#include "engine/engine.h"
#include "support.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace test {
namespace {

class SceneChange : public EngineTest {};

TEST_F(SceneChange, ABackgroundLoadReplacesTheSceneAtTheEndOfTheFrameAndThenTellsTheWaiter) {
    open("Templates");
    auto done = eng().loadSceneAsync("Templates");
    engine::Scene* before = &scene();
    EXPECT_FALSE(done.done()) << "nothing happens inside the asking call";
    eng().frame(1.0 / 60.0);
    EXPECT_TRUE(done.done());
    EXPECT_NE(&scene(), before);
    EXPECT_EQ(scene().name(), "Templates");
}

TEST_F(SceneChange, ASceneThatCannotBeOpenedLeavesTheCurrentOneAndStillEndsTheWait) {
    open("Templates");
    engine::Scene* before = &scene();
    core::LogCapture log;
    auto done = eng().loadSceneAsync("NoSuchScene");
    eng().frame(1.0 / 60.0);
    EXPECT_TRUE(done.done()) << "a loading screen waiting on it must not stay up for ever";
    EXPECT_EQ(&scene(), before);
    EXPECT_TRUE(log.contains(core::LogLevel::Error, "Could not open scene NoSuchScene"));
}

} // namespace
} // namespace test

namespace test {
namespace {

namespace fs = std::filesystem;

// A content folder of its own, with scenes whose names differ only in letter case; each scene's one
// entity is named after the file it came from.
class SceneNameCase : public ::testing::Test {
protected:
    SceneNameCase() {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("lc-test-case-" + std::to_string(rd()));
        fs::create_directories(dir_ / "scenes");
        fs::copy_file(fs::path(LC_TEST_CONTENT_DIR) / "physics.json", dir_ / "physics.json");
        registerTestBehaviours(registry_);
    }
    ~SceneNameCase() override {
        engine_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void scene(const std::string& name) {
        std::ofstream(dir_ / "scenes" / (name + ".json"))
            << R"({"entities": [{"name": ")" << name << R"("}]})";
    }
    engine::Engine& eng() {
        if (!engine_) {
            engine::EngineConfig config;
            config.contentDir = dir_;
            engine_ = std::make_unique<engine::Engine>(registry_, config);
        }
        return *engine_;
    }
    // The name of the opened scene and of the file its entity came from.
    std::pair<std::string, std::string> opened() {
        const auto& all = eng().scene().entities();
        return {eng().scene().name(), all.empty() ? "" : all.front()->name()};
    }

    fs::path dir_;
    engine::Registry registry_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SceneNameCase, ANameInOtherLetterCaseOpensTheSceneUnderItsOwnName) {
    scene("Accueil");
    eng().loadScene("accueil");
    eng().frame(1.0 / 60.0);
    EXPECT_EQ(opened(), std::make_pair(std::string("Accueil"), std::string("Accueil")));
    eng().openScene("ACCUEIL");
    EXPECT_EQ(opened().second, "Accueil");
}

TEST_F(SceneNameCase, AnExactNameWinsOverOneInOtherLetterCase) {
    scene("Accueil");
    scene("accueil");
    if (!fs::exists(dir_ / "scenes" / "Accueil.json") || !fs::exists(dir_ / "scenes" / "accueil.json") ||
        fs::equivalent(dir_ / "scenes" / "Accueil.json", dir_ / "scenes" / "accueil.json"))
        GTEST_SKIP() << "this file system does not tell letter case apart";
    eng().openScene("accueil");
    EXPECT_EQ(opened(), std::make_pair(std::string("accueil"), std::string("accueil")));
    eng().openScene("Accueil");
    EXPECT_EQ(opened(), std::make_pair(std::string("Accueil"), std::string("Accueil")));
    // Neither is exact: the first in sorted order, so every run opens the same one.
    eng().openScene("ACCUEIL");
    EXPECT_EQ(opened().second, "Accueil");
}

TEST_F(SceneNameCase, ANameThatMatchesNoSceneInAnyCaseStillFailsWithTheNameAsked) {
    scene("Accueil");
    eng().openScene("Accueil");
    core::LogCapture log;
    eng().loadScene("Acceuil");
    eng().frame(1.0 / 60.0);
    EXPECT_EQ(opened().first, "Accueil");
    EXPECT_TRUE(log.contains(core::LogLevel::Error, "Could not open scene Acceuil"));
}

} // namespace
} // namespace test
