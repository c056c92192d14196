// A calm menu draws every other picture while only its ambient motion changes, and every picture
// at once after input or any other change; a run draws them all.

#include "app/calm_menu.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "still_game.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using app::CalmMenu;
using apptest::StillGame;

constexpr double kCalmFrame = 1.0 / 60.0;

enum class Event { None, Input, Text, NewScene };

struct CalmCase {
    const char* name;
    bool calm;   // the shown scene may go calm
    Event event; // what happens at frame `at`
    int at;
    int lively; // frames from `at` that must all be drawn
};

// The window's decision for `frames` pictures of one game frame each, the embers moving in every
// one: which are drawn.
std::vector<bool> pictures(const CalmCase& c, int frames) {
    CalmMenu calm;
    int scenes[2] = {};
    const void* scene = &scenes[0];
    std::vector<bool> drawn;
    engine::LookParts look;
    for (int f = 0; f < frames; ++f) {
        look.ambient += 1;
        const bool now = f == c.at;
        if (now && c.event == Event::Text) look.rest += 1;
        if (now && c.event == Event::NewScene) scene = &scenes[1];
        drawn.push_back(calm.drawNow(look, c.calm, now && c.event == Event::Input, scene, f * kCalmFrame));
    }
    return drawn;
}

class CalmRule : public ::testing::TestWithParam<CalmCase> {};

TEST_P(CalmRule, DrawsEveryOtherAmbientPictureAndAllOfThemAfterAnythingElse) {
    const CalmCase& c = GetParam();
    const int frames = 480;
    const std::vector<bool> drawn = pictures(c, frames);
    const int intro = static_cast<int>(CalmMenu::kIntroSeconds * 60);
    auto lively = [&](int f) { return f < intro || !c.calm || (f >= c.at && f < c.at + c.lively); };
    int calmFrames = 0, calmDrawn = 0;
    for (int f = 0; f < frames; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        if (lively(f)) {
            EXPECT_TRUE(drawn[f]);
            continue;
        }
        // A frame either side of a lively stretch may go either way (its end falls on a frame).
        if (lively(f - 1) || lively(f + 1)) continue;
        ++calmFrames;
        calmDrawn += drawn[f];
        EXPECT_NE(drawn[f], drawn[f - 1]) << "a calm menu draws every other picture";
    }
    if (c.calm) {
        EXPECT_NEAR(calmDrawn * 2, calmFrames, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CalmRule,
    ::testing::Values(CalmCase{"AmbientOnly", true, Event::None, -1, 0},
                      CalmCase{"InputDrawsAtOnceAndForASecond", true, Event::Input, 200, 60},
                      CalmCase{"ATextChangeDrawsAtOnceAndForASecond", true, Event::Text, 201, 60},
                      CalmCase{"InputInTheIntroStillGivesAFullSecond", true, Event::Input, 100, 60},
                      CalmCase{"ANewSceneDrawsItsIntro", true, Event::NewScene, 250, 120},
                      CalmCase{"PlayIsNeverCalm", false, Event::None, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalmRule, APictureHeldBackStaysHeldUntilTheNextGameFrameDrawsIt) {
    // The window asks between game frames: a picture with none in it must not show the held one.
    CalmMenu calm;
    int scene = 0;
    engine::LookParts look;
    EXPECT_TRUE(calm.drawNow(look, true, false, &scene, 0.0));
    EXPECT_FALSE(calm.holding());
    look.ambient = 1;
    EXPECT_FALSE(calm.drawNow(look, true, false, &scene, CalmMenu::kIntroSeconds + 0.5));
    EXPECT_TRUE(calm.holding());
    look.ambient = 2;
    EXPECT_TRUE(calm.drawNow(look, true, false, &scene, CalmMenu::kIntroSeconds + 0.52));
    EXPECT_FALSE(calm.holding());
}

TEST(CalmRule, ThePlayerActsWhenThePointerOrAKeyDoesAnything) {
    engine::InputState idle;
    idle.pointer = {10, 20};
    EXPECT_FALSE(CalmMenu::acting(idle, {10, 20}));
    EXPECT_TRUE(CalmMenu::acting(idle, {10, 21})) << "moved";
    engine::InputState held = idle;
    held.pointerHeld = true;
    EXPECT_TRUE(CalmMenu::acting(held, {10, 20}));
    engine::InputState up = idle;
    up.pointerUp = true;
    EXPECT_TRUE(CalmMenu::acting(up, {10, 20}));
    engine::InputState key = idle;
    key.keys.insert("down");
    EXPECT_TRUE(CalmMenu::acting(key, {10, 20}));
    engine::InputState letGo = idle;
    letGo.keysBefore.insert("down");
    EXPECT_TRUE(CalmMenu::acting(letGo, {10, 20}));
}

TEST(CalmScenes, TheMenusMayGoCalmAndTheRunsNever) {
    for (const char* menu : {"Accueil", "Boot"}) {
        StillGame game(menu, "");
        EXPECT_TRUE(game.engine().scene().calm()) << menu;
    }
    for (const char* run : {"Volcano", "Survival", "Tutorial", "RubyCavern", "Gadgets"}) {
        StillGame game(run, "");
        EXPECT_FALSE(game.engine().scene().calm()) << run;
    }
}

TEST(CalmScenes, AfterItsIntroTheHubChangesOnlyByItsEmbers) {
    StillGame game("Accueil", "");
    game.frames(300);
    const engine::LookParts first = game.parts();
    int moved = 0;
    for (int i = 0; i < 120; ++i) {
        const engine::LookParts before = game.parts();
        game.frame();
        EXPECT_EQ(game.parts().rest, first.rest) << "frame " << i;
        moved += game.parts().ambient != before.ambient;
    }
    EXPECT_GT(moved, 100) << "the embers rise in nearly every frame";
}

// The window's rule over the hub: a tap on a button is drawn in the frame it comes in, and the
// screen it opens at the full rate.
TEST(CalmScenes, ATapOnAHubButtonIsDrawnAtOnceAndTheScreenItOpensAtTheFullRate) {
    StillGame game("Accueil", "");
    CalmMenu calm;
    std::vector<bool> drawn(500, true);
    std::vector<std::uint64_t> rest(500);
    auto picture = [&](int f) {
        const bool acted = game.frame();
        const engine::LookParts look = game.parts();
        rest[f] = look.rest;
        drawn[f] = calm.drawNow(look, game.engine().scene().calm(), acted, &game.engine().scene(),
                                game.frameCount() * kCalmFrame);
    };
    for (int f = 1; f <= 200; ++f)
        picture(f);
    // Once the intro is over, the Modes button is pressed and let go.
    engine::Entity* modes = game.engine().scene().find("/Canvas/Intro/Mainmenu/Modes");
    auto* canvas = game.engine().scene().find("/Canvas")->getComponent<engine::Canvas>();
    ASSERT_TRUE(modes && canvas);
    const core::Vec2 pixel = canvas->toPixels(canvas->rectOf(*modes).center());
    ASSERT_EQ(canvas->hitTest(pixel), modes->getComponent<engine::Button>());
    const float k = engine::Canvas::scaleFor(apptest::kWidth, apptest::kHeight);
    const int press = 331;
    game.play(std::to_string(press) + " 1 0 " + std::to_string(pixel.x / k) + " " +
              std::to_string(pixel.y / k) + "\n" + std::to_string(press + 4) + " 0 0\n");
    for (int f = 201; f < 500; ++f)
        picture(f);

    int heldBack = 0;
    for (int f = 230; f < press; ++f)
        heldBack += !drawn[f];
    EXPECT_GE(heldBack, 45) << "the hub's embers alone are drawn every other frame";
    for (int f = press; f < press + 60; ++f)
        EXPECT_TRUE(drawn[f]) << "frame " << f;
    bool answered = false;
    for (int f = press; f < press + 10; ++f)
        answered = answered || rest[f] != rest[press - 1];
    EXPECT_TRUE(answered) << "the mode screen opens";
}

} // namespace
