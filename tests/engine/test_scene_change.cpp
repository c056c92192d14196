// Scene changes: at the end of the frame, in the background with a notice, and when the scene
// cannot be opened.

#include "core/log.h"
#include "engine/engine.h"
#include "support.h"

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
