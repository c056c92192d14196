// The tutorial on the game's own content: its hint zones show and hide the hint display, the finish
// line saves the tutorial as done and shows the end panel on every entry, and the end panel's
// button opens Volcano through the loading screen.

#include "boot_rig.h"
#include "climb/ball.h"
#include "climb/playermanager.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"
#include "menus/endtutorial.h"
#include "menus/tutoflip.h"
#include "menus/tutopropulseur.h"
#include "state/savesystem.h"

#include <gtest/gtest.h>

namespace {

using boot::test::BootRig;

// Runs the tutorial scene on a fresh record and checks its hint zones, finish line, end panel and
// lava. Most tests call a zone's trigger handlers directly with one of the ball's two colliders,
// the body or the wider radius, because the zones must react to the first and ignore the second.
// open() has to run before the other helpers, since it writes the record, loads the scene and sets
// the ball pointer. The ball already starts inside the thruster zone, so its hint is showing after
// a few steps, and tests that need it hidden first send an exit.
struct Tutorial : ::testing::Test {
    BootRig rig;

    void open(const std::string& scene = "New tutorial", lc::Dataplayer record = {}) {
        rig.writePlayer(record);
        rig.engine->openScene(scene);
        ball = find("/Ball"); // found now: a thruster that catches it takes it as its child
        rig.step();
    }
    engine::Entity* ball = nullptr;
    engine::Entity* find(const std::string& path) { return rig.engine->scene().find(path); }
    engine::Entity& hint() { return *find("/Canvas/Hint"); }
    engine::Animator& hints() { return *hint().getComponent<engine::Animator>(); }
    engine::Collider& ballBody() { return *ball->getComponent<engine::CircleCollider>(); }
    // The activation radius around the ball: a trigger on the default layer, not the ball layer.
    engine::Collider& radius() { return *ball->children().front()->getComponent<engine::CircleCollider>(); }
    lc::Tutopropulseur& thrusterZone() {
        return *find("/Stage/ThrusterHint")->getComponent<lc::Tutopropulseur>();
    }
    lc::Tutoflip& flipperZone() { return *find("/Stage/FlipperHint")->getComponent<lc::Tutoflip>(); }
    lc::Endtutorial& finish() { return *find("/Stage/Finish")->getComponent<lc::Endtutorial>(); }
    engine::ControlGroup& endPanel() {
        return *find("/Canvas/EndPanel")->getComponent<engine::ControlGroup>();
    }
    climb::Playermanager& keeper() { return *find("/Keeper")->getComponent<climb::Playermanager>(); }
    // Dereferences without a check, which relies on open() having written a record first.
    lc::Dataplayer stored() { return *lc::Savesystem::LoadDataplayer(); }
    // The state the hint display plays once it has had a frame.
    std::string playing() {
        rig.step();
        return hints().current() ? hints().current()->name : "";
    }
};

TEST_F(Tutorial, TheThrusterHintShowsAtTheStartWithItsAnimationAndHidesWhenTheBallFliesOff) {
    open();
    // This entry comes from the physics and not from a direct call, so it needs a few frames to
    // arrive.
    rig.step(3);
    EXPECT_TRUE(hint().activeSelf()) << "the ball starts in the thruster zone";
    EXPECT_EQ(hints().getInteger("Select"), 2);
    EXPECT_EQ(playing(), "thrusters");
    auto* picture = find("/Canvas/Hint/Picture")->getComponent<engine::Image>();
    const auto first = picture->sprite;
    rig.run(0.8);
    EXPECT_NE(picture->sprite, first) << "the hint moves on to its next picture";

    // Calls the handler itself instead of flying the ball out, which keeps the result independent
    // of the ball's path.
    thrusterZone().onTriggerExit(ballBody());
    EXPECT_FALSE(hint().activeSelf());
}

TEST_F(Tutorial, AHintZoneEnteredTwiceShowsItsHintEachTimeAndLeavingAlwaysHidesIt) {
    struct Case {
        const char* zone;
        int select;
        const char* state;
    };
    open();
    rig.step(3); // the ball's own entry into the thruster zone has come and gone
    for (Case c : {Case{"/Stage/FlipperHint", 0, "flippers"}, Case{"/Stage/MagnetHint", 1, "magnets"},
                   Case{"/Stage/ThrusterHint", 2, "thrusters"}}) {
        // Looks the zone up by the type all three share, so one loop can drive each kind.
        auto& zone = *find(c.zone)->getComponent<lc::HintZone>();
        // The second pass shows that a zone is not used up by its first visit and that the
        // animation plays again after the display was hidden.
        for (int pass = 0; pass < 2; ++pass) {
            zone.onTriggerEnter(ballBody());
            EXPECT_TRUE(hint().activeSelf()) << c.zone << " pass " << pass;
            EXPECT_EQ(hints().getInteger("Select"), c.select) << c.zone;
            EXPECT_EQ(playing(), c.state) << c.zone;
            zone.onTriggerExit(ballBody());
            EXPECT_FALSE(hint().activeSelf()) << c.zone << " pass " << pass;
            EXPECT_EQ(hints().getInteger("Select"), c.select) << "leaving keeps the hint chosen";
        }
    }
}

TEST_F(Tutorial, SomethingOffTheBallLayerNeitherShowsNorHidesAHint) {
    open();
    rig.step(3);
    // The hint is hidden first, so that one wrongly shown by the radius would be noticed.
    thrusterZone().onTriggerExit(ballBody());
    ASSERT_FALSE(hint().activeSelf());
    flipperZone().onTriggerEnter(radius());
    EXPECT_FALSE(hint().activeSelf());
    // The 2 is left from the ball's start in the thruster zone; the flipper zone would have chosen
    // 0.
    EXPECT_EQ(hints().getInteger("Select"), 2) << "the flipper zone chose nothing";

    // The other direction: with the hint showing for the body, the radius leaving must not hide
    // it. Since the radius reaches further than the body, the two cross a zone's edge at different
    // times.
    thrusterZone().onTriggerEnter(ballBody());
    thrusterZone().onTriggerExit(radius());
    EXPECT_TRUE(hint().activeSelf());
}

TEST_F(Tutorial, TheFlipperZoneWithoutAHintAnimatorShowsNothing) {
    open();
    rig.step(3);
    thrusterZone().onTriggerExit(ballBody());
    // Clears the zone's link only; the hint display itself is still in the scene and could be
    // shown by mistake.
    flipperZone().anim = nullptr;
    flipperZone().onTriggerEnter(ballBody());
    EXPECT_FALSE(hint().activeSelf());
}

TEST_F(Tutorial, TheFinishSavesTheTutorialAsDoneAndShowsTheEndPanelOnEveryEntry) {
    lc::Dataplayer before;
    before.coins = 40;
    open("New tutorial", before);
    ASSERT_EQ(endPanel().alpha, 0.0f);
    keeper().c = 3;

    finish().onTriggerEnter(radius());
    EXPECT_FALSE(stored().tutocomplete) << "only the ball's own body counts";
    EXPECT_EQ(endPanel().alpha, 0.0f);

    finish().onTriggerEnter(ballBody());
    EXPECT_TRUE(stored().tutocomplete);
    // 40 coins in the record and 3 from the run make 43. The second entry below adds the same 3
    // again, for 46.
    EXPECT_EQ(stored().coins, 43);
    EXPECT_EQ(endPanel().alpha, 1.0f);
    EXPECT_TRUE(endPanel().blocksPointer && endPanel().interactable);

    // Hidden by hand, so that finding it at full alpha afterwards proves the second entry showed
    // it.
    endPanel().hide();
    finish().onTriggerEnter(ballBody());
    EXPECT_EQ(stored().coins, 46) << "a second entry saves again, adding the run's coins again";
    EXPECT_EQ(endPanel().alpha, 1.0f);
}

TEST_F(Tutorial, TheEndPanelButtonOpensVolcanoThroughTheLoadingScreen) {
    open();
    find("/Canvas/EndPanel/Card/Play")->getComponent<engine::Button>()->click({});
    // 0.3 s falls short of the 0.35 s wait and the next 0.2 s brings the total to 0.5 s, so the
    // two checks stand on either side of the change.
    rig.run(0.3);
    EXPECT_EQ(rig.scene(), "New tutorial") << "the loading screen waits 0.35 s";
    rig.run(0.2);
    EXPECT_EQ(rig.scene(), "Volcano");
}

TEST_F(Tutorial, ADeathBeforeTheFinishLeavesTheFirstTutorialUndoneButNotOneReplayedFromTheHub) {
    open("New tutorial");
    ball->getComponent<climb::ball>()->Death();
    EXPECT_FALSE(stored().tutocomplete) << "the next launch opens the tutorial again";

    lc::Dataplayer done;
    done.tutocomplete = true;
    // The replay uses a different scene and a record that is already done. A death there must not
    // take the finished tutorial away.
    open("Tutorial", done);
    ball->getComponent<climb::ball>()->Death();
    EXPECT_TRUE(stored().tutocomplete);
}

TEST_F(Tutorial, TheTutorialsLavaIsSlowAndStartsFarBelow) {
    open();
    auto* lava = find("/Lava");
    const float start = lava->transform().position().y;
    // The exact height is left open to the scene's content; only the head start of at least 20
    // units is fixed.
    EXPECT_LE(start, -20.0f);
    rig.run(10.0);
    EXPECT_TRUE(ball->getComponent<climb::ball>()->alive) << "ten seconds of doing nothing";
    // Less than 6 units in ten seconds, an average under 0.6 a second: lava starting at -20 would
    // still be below -14.
    EXPECT_LT(lava->transform().position().y, start + 6.0f);
}

} // namespace
