#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/load_error.h"
#include "engine/registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/group.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace {

// A button whose icon shrinks while "pushed" is set, and whose panel fades in on a loop.
const char* kScene = R"({"entities": [{"name": "Button", "components": [
  {"type": "Animator", "default": "Rest",
   "parameters": {"pushed": false, "hint": 0, "speedy": 1.0},
   "states": [
     {"name": "Rest", "tracks": [{"path": "Icon", "property": "scale", "keys": [[0, [1, 1]]]}]},
     {"name": "Press", "speedParameter": "speedy", "tracks": [
        {"path": "Icon", "property": "scale", "keys": [[0, [1, 1]], [1, [0.5, 0.5]]]},
        {"path": "Icon", "property": "color", "keys": [[0, [1, 1, 1, 1]], [1, [1, 0, 0, 0.5]]]}]},
     {"name": "Hint", "loop": true, "tracks": [
        {"path": "Panel", "property": "alpha", "keys": [[0, 0], [2, 1]]},
        {"property": "rotation", "keys": [[0, 0], [2, 90]]}]}],
   "transitions": [
     {"from": "Rest", "to": "Press", "when": {"pushed": true}},
     {"from": "Press", "to": "Rest", "when": {"pushed": false}},
     {"to": "Hint", "when": {"hint": 2}}]}],
  "children": [
    {"name": "Icon", "components": [{"type": "SpriteRenderer"}]},
    {"name": "Panel", "components": [{"type": "ControlGroup"}]}]}]})";

struct AnimatorTest : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lavaclimb_anim_" + std::to_string(::getpid()));
    Registry registry;
    std::unique_ptr<Engine> engine;

    AnimatorTest() {
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::copy_file(std::filesystem::path(LC_CONTENT_DIR) / "physics.json",
                                   dir / "physics.json", std::filesystem::copy_options::overwrite_existing);
    }
    void open(const std::string& scene) {
        std::ofstream(dir / "scenes/Anim.json") << scene;
        engine = std::make_unique<Engine>(registry, EngineConfig{dir, 1});
        engine->openScene("Anim");
    }
    Entity& button() { return *engine->scene().find("Button"); }
    Animator& animator() { return *button().getComponent<Animator>(); }
    float iconScale() { return button().find("Icon")->transform().localScale().x; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(0.1);
    }
};

} // namespace

TEST_F(AnimatorTest, ParametersKeepTheirKindAndIgnoreUnknownNames) {
    open(kScene);
    Animator& a = animator();
    a.setBool("pushed", true);
    a.setInteger("hint", 3);
    a.setFloat("speedy", -0.5f);
    EXPECT_TRUE(a.getBool("pushed"));
    EXPECT_EQ(a.getInteger("hint"), 3);
    EXPECT_FLOAT_EQ(a.getFloat("speedy"), -0.5f);
    a.setFloat("pushed", 1.0f); // another kind: a warning, no change
    a.setBool("nothing", true); // no such parameter: a warning, no change
    EXPECT_TRUE(a.getBool("pushed"));
    EXPECT_FALSE(a.getBool("nothing"));
    EXPECT_FALSE(a.hasParameter("nothing"));
}

TEST_F(AnimatorTest, ParametersMoveTheAnimatorBetweenStatesAndItsTracksMoveTheEntities) {
    open(kScene);
    Animator& a = animator();
    frames(1);
    EXPECT_EQ(a.current()->name, "Rest");
    a.setBool("pushed", true);
    frames(5); // half a second into the press
    EXPECT_EQ(a.current()->name, "Press");
    EXPECT_NEAR(iconScale(), 0.75f, 1e-4f);
    const auto* icon = button().find("Icon")->getComponent<SpriteRenderer>();
    EXPECT_NEAR(icon->color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(icon->color.a, 0.75f, 1e-4f);
    frames(10); // held at the end
    EXPECT_NEAR(iconScale(), 0.5f, 1e-4f);
    a.setBool("pushed", false);
    frames(1);
    EXPECT_EQ(a.current()->name, "Rest");
    EXPECT_NEAR(iconScale(), 1.0f, 1e-4f);

    a.setInteger("hint", 2); // from any state
    frames(5);
    EXPECT_EQ(a.current()->name, "Hint");
    EXPECT_NEAR(button().find("Panel")->getComponent<ControlGroup>()->alpha, 0.25f, 1e-4f);
    EXPECT_NEAR(button().transform().localRotation(), 22.5f, 1e-3f);
}

TEST_F(AnimatorTest, AStateAtSpeedZeroHoldsWhereItIsAndGoesOnAtSpeedOne) {
    open(kScene);
    Animator& a = animator();
    a.play("Hint");
    frames(5);
    a.state("Hint")->speed = 0.0f;
    frames(7);
    EXPECT_NEAR(a.state("Hint")->time, 0.5, 1e-6);
    EXPECT_NEAR(button().find("Panel")->getComponent<ControlGroup>()->alpha, 0.25f, 1e-4f);
    a.state("Hint")->speed = 1.0f;
    frames(5);
    EXPECT_NEAR(a.state("Hint")->time, 1.0, 1e-6);
    a.state("Hint")->time = 5.0; // skipping ahead wraps the looping state
    frames(1);
    EXPECT_NEAR(button().find("Panel")->getComponent<ControlGroup>()->alpha, 0.55f, 1e-4f);
}

TEST_F(AnimatorTest, AFloatSpeedParameterPlaysTheStateBackwards) {
    open(kScene);
    Animator& a = animator();
    a.setBool("pushed", true);
    a.play("Press", 1.0);
    a.setFloat("speedy", -1.0f);
    frames(3);
    EXPECT_NEAR(a.state("Press")->time, 0.7, 1e-6);
    EXPECT_NEAR(iconScale(), 0.65f, 1e-4f);
}

TEST_F(AnimatorTest, AnUnscaledAnimatorMovesWhileTheGameIsPaused) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        open(kScene);
        animator().unscaledTime = unscaled;
        animator().play("Hint");
        engine->time().setTimeScale(0.0f);
        frames(4);
        EXPECT_NEAR(animator().state("Hint")->time, unscaled ? 0.4 : 0.0, 1e-6);
    }
}

TEST_F(AnimatorTest, BadAnimationContentIsAnErrorWithItsPath) {
    struct Case {
        std::string component;
        std::string message;
    };
    const Case cases[] = {
        {R"({"type": "Animator", "states": [{"name": "A", "tracks": [{"property": "size", "keys": [[0, 1]]}]}]})",
         "expected one of"},
        {R"({"type": "Animator", "states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]}]})",
         "keys go in order of time"},
        {R"({"type": "Animator", "states": [{"name": "A"}], "transitions": [{"to": "B"}]})", "no state 'B'"},
        {R"({"type": "Animator", "parameters": {"on": true}, "states": [{"name": "A"}, {"name": "B"}],
             "transitions": [{"to": "B", "when": {"on": 1}}]})",
         "'on' is of another kind"},
        {R"({"type": "Animator", "default": "C", "states": [{"name": "A"}]})", "no state 'C'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        try {
            open(R"({"entities": [{"name": "Button", "components": [)" + c.component + "]}]}");
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("/components/0/"), std::string::npos) << e.what();
        }
    }
}
