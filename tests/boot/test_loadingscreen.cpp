// The loading screen: its picture, its delay, the scene it opens and its removal.

#include "boot_rig.h"
#include "core/log.h"
#include "engine/anim/animator.h"
#include "engine/entity.h"
#include "engine/loader.h"
#include "engine/ui/controls.h"
#include "loading/loadingscreen.h"

#include <gtest/gtest.h>

namespace {

using boot::test::BootRig;

lc::Loadingscreen& clone(BootRig& rig, const std::string& level) {
    auto& e = rig.engine->instantiate(rig.engine->loader().templateNamed("menus/loadingscreen"), {0, 0, 0});
    auto* screen = e.getComponent<lc::Loadingscreen>();
    if (!level.empty()) screen->level = level;
    return *screen;
}

TEST(Loadingscreen, LoadsItsSceneAThirdOfASecondAfterItIsClonedAndGoesOneSecondAfterItIsThere) {
    BootRig rig;
    rig.engine->openScene("Accueil");
    engine::Ref<lc::Loadingscreen> screen = &clone(rig, "New tutorial");
    rig.run(0.33);
    EXPECT_EQ(rig.scene(), "Accueil");
    EXPECT_TRUE(rig.engine->pendingScene().empty());
    rig.run(0.05);
    EXPECT_EQ(rig.scene(), "New tutorial");
    ASSERT_TRUE(screen);
    rig.run(0.95);
    EXPECT_TRUE(screen) << "still on screen just under a second after the scene is there";
    rig.run(0.1);
    EXPECT_FALSE(screen);
}

TEST(Loadingscreen, HoldsItsAnimationWhileLoadingAndPlaysItAgainAfter) {
    BootRig rig;
    rig.engine->openScene("Accueil");
    auto& screen = clone(rig, "New tutorial");
    engine::AnimState* anim = screen.anim->getComponent<engine::Animator>()->state("UIload");
    ASSERT_NE(anim, nullptr);
    rig.step();
    EXPECT_EQ(anim->speed, 1.0f);
    bool held = false;
    for (int i = 0; i < 30 && rig.scene() == "Accueil"; ++i) {
        rig.step();
        held = held || anim->speed == 0.0f;
    }
    EXPECT_TRUE(held);
    EXPECT_EQ(rig.scene(), "New tutorial");
    rig.step(); // the loading screen hears of the new scene in its next sequence pass
    EXPECT_EQ(anim->speed, 1.0f);
}

TEST(Loadingscreen, ACloneWithNoLevelOpensTheHub) {
    BootRig rig;
    rig.engine->openScene("New tutorial");
    clone(rig, "");
    rig.run(0.5);
    EXPECT_EQ(rig.scene(), "Accueil");
}

TEST(Loadingscreen, ShowsOnlyOneOfTheFirstThreePictures) {
    BootRig rig;
    rig.engine->openScene("Accueil");
    const auto first = engine::Resources::sprite("Loading/screen1");
    const auto second = engine::Resources::sprite("Loading/screen2");
    const auto third = engine::Resources::sprite("Loading/screen3");
    const auto extra = engine::Resources::sprite("UI/panel");
    for (int i = 0; i < 12; ++i) {
        auto& screen = clone(rig, "Accueil");
        screen.screens = {first, second, third, extra, extra};
        rig.step();
        auto sprite = screen.im->getComponent<engine::Image>()->sprite;
        EXPECT_TRUE(sprite == first || sprite == second || sprite == third);
        rig.engine->destroy(screen.entity());
    }
}

TEST(Loadingscreen, OpenSetsTheLevelOfTheCloneItMakes) {
    BootRig rig;
    rig.engine->openScene("Accueil");
    auto* screen = lc::Loadingscreen::open(
        *rig.engine, rig.engine->loader().templateNamed("menus/loadingscreen"), "New tutorial", "test");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->level, "New tutorial");
    rig.run(0.5);
    EXPECT_EQ(rig.scene(), "New tutorial");
}

TEST(Loadingscreen, OpenWithoutATemplateNamesItsCallerAndOpensTheSceneDirectlyOnlyWhenAsked) {
    using Without = lc::Loadingscreen::WithoutScreen;
    struct Case {
        Without without;
        const char* scene;
        const char* message;
    };
    for (Case c : {Case{Without::Log, "Accueil", "hub has no loading screen to open \"New tutorial\""},
                   Case{Without::OpenDirectly, "New tutorial",
                        "hub has no loading screen to open \"New tutorial\"; opening it directly"}}) {
        BootRig rig;
        rig.engine->openScene("Accueil");
        core::LogCapture log;
        EXPECT_EQ(lc::Loadingscreen::open(*rig.engine, nullptr, "New tutorial", "hub", c.without), nullptr);
        rig.step();
        EXPECT_EQ(rig.scene(), c.scene);
        EXPECT_TRUE(log.contains(core::LogLevel::Error, c.message)) << c.message;
    }
}

TEST(Loadingscreen, OpenOfATemplateWithoutALoadingscreenSaysSoAndGivesNone) {
    BootRig rig;
    rig.engine->openScene("Accueil");
    core::LogCapture log;
    EXPECT_EQ(lc::Loadingscreen::open(*rig.engine, rig.engine->loader().templateNamed("boot/downloadbar"),
                                      "New tutorial", "hub", lc::Loadingscreen::WithoutScreen::OpenDirectly),
              nullptr);
    EXPECT_TRUE(log.contains(core::LogLevel::Error, "hub's loading screen template has no Loadingscreen"));
    rig.run(0.5);
    EXPECT_EQ(rig.scene(), "Accueil");
}

} // namespace

namespace {

TEST(SceneLink, ThePlayButtonsOfTheTutorialsEndPanelAndTheHubOpenTheClimbThroughTheLoadingScreen) {
    struct Case {
        const char *from, *button;
    };
    for (Case c :
         {Case{"New tutorial", "Canvas/EndPanel/Card/Play"}, Case{"Accueil", "Canvas/Intro/Mainmenu/Play"}}) {
        BootRig rig;
        rig.engine->openScene(c.from);
        engine::Entity* play = rig.engine->scene().find(c.button);
        ASSERT_NE(play, nullptr) << c.from;
        play->getComponent<engine::Button>()->onClick.front().invoke();
        rig.step();
        EXPECT_NE(rig.engine->persistent().findComponent<lc::Loadingscreen>(), nullptr) << c.from;
        rig.run(0.5);
        EXPECT_EQ(rig.scene(), "Volcano") << c.from;
    }
}

} // namespace
