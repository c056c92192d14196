/*
 * Calls the handlers of the pause panel, the game-over screen and the counters directly and reads
 * back what changed: the time scale, the panel's group, the stored save, the pending scene or a
 * text. Entities, components and their links are set up before begin(), and run() then lets the
 * scene advance where a test needs time to pass.
 */
#include "climb/hud.h"
#include "climb/screens.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"
#include "support.h"

using namespace climbtest;

namespace {
class Screens : public ClimbTest {};
} // namespace

TEST_F(Screens, PausingFreezesTimeAndResumingGoesOn) {
    auto& k = keeper();
    auto& b = makeBall({0, 0}, &k);
    engine::Entity& panel = scene().createEntity("PausePanel");
    auto& group = panel.addComponent<engine::ControlGroup>();
    group.hide();
    auto& p = panel.addComponent<climb::Pause>();
    begin();
    run(10);
    const core::Vec2 v = b.entity().getComponent<engine::RigidBody>()->velocity();
    const float yBefore = b.entity().transform().position().y;
    p.Getting();
    EXPECT_EQ(eng().time().timeScale(), 0.0f);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);
    run(10);
    // Exact equality, because at a time scale of 0 the ball must not move at all; a tolerance
    // would hide a slow drift.
    EXPECT_EQ(b.entity().transform().position().y, yBefore);
    p.Resuming();
    EXPECT_EQ(eng().time().timeScale(), 1.0f);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.blocksPointer);
    // v is a copy taken before the pause. Gravity acts on y, so a physics step slipping into the
    // pause would change this speed.
    EXPECT_FLOAT_EQ(b.entity().getComponent<engine::RigidBody>()->velocity().y, v.y);
}

TEST_F(Screens, SettingsShowsOrHidesThePanelWithoutTouchingTime) {
    engine::Entity& panel = scene().createEntity("PausePanel");
    auto& group = panel.addComponent<engine::ControlGroup>();
    auto& p = panel.addComponent<climb::Pause>();
    begin();
    eng().time().setTimeScale(0.0f);
    p.Settings(false);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.interactable);
    p.Settings(true);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(eng().time().timeScale(), 0.0f);
}

TEST_F(Screens, LeavingTwiceSavesOnceAndHeadsForTheHub) {
    auto& k = keeper();
    engine::Entity& panel = scene().createEntity("PausePanel");
    panel.addComponent<engine::ControlGroup>();
    auto& p = panel.addComponent<climb::Pause>();
    p.Saver = k;
    begin();
    k.c = 4;
    p.Getting();
    p.Leaving();
    p.Leaving();
    // Saving again with the run's coins added a second time would leave 8 here, not 4.
    EXPECT_EQ(stored().coins, 4);
    EXPECT_EQ(eng().time().timeScale(), 1.0f);
    EXPECT_EQ(eng().pendingScene(), "Accueil");
}

TEST_F(Screens, ReplayingSavesNothingAndReloadsTheRunScene) {
    auto& k = keeper();
    engine::Entity& panel = scene().createEntity("PausePanel");
    auto& p = panel.addComponent<climb::Pause>();
    p.Saver = k;
    engine::Entity& screen = scene().createEntity("GameOver");
    auto& over = screen.addComponent<climb::gameover>();
    begin();
    k.c = 4;
    p.Getting();
    p.Replaying();
    EXPECT_EQ(stored().coins, 0);
    EXPECT_EQ(eng().time().timeScale(), 1.0f);
    EXPECT_EQ(eng().pendingScene(), "Empty");
    // No frame runs between these calls, so no scene is loaded yet and each request simply
    // replaces the pending name.
    over.Leaving();
    EXPECT_EQ(eng().pendingScene(), "Accueil");
    over.Replaying();
    EXPECT_EQ(eng().pendingScene(), "Empty");
}

TEST_F(Screens, TheHeightCounterRoundsHalvesToEven) {
    auto& k = keeper();
    auto& b = makeBall({0, 0}, &k);
    b.entity().getComponent<engine::RigidBody>()->gravityScale = 0.0f;
    engine::Entity& hud = scene().createEntity("Height");
    auto& text = hud.addComponent<engine::Text>();
    auto& counter = hud.addComponent<climb::counterrecord>();
    counter.global = false;
    counter.Ball = b;
    begin();
    // Both heights are exact in a float, so they are true halves. Rounding halves up would show
    // 151 for the first, and cutting off the fraction would show 151 for the second; only
    // half-to-even gives 150 and 152.
    for (auto [height, shown] : {std::pair{150.5f, "150"}, std::pair{151.5f, "152"}}) {
        k.tempmeter = height;
        run(1);
        EXPECT_EQ(text.text, shown);
    }
}

TEST_F(Screens, MenuCountersShowTheStoredTotalsAndRefreshOnAsk) {
    lc::Dataplayer d;
    d.coins = 40;
    d.record = 123;
    store(d);
    engine::Entity& coins = scene().createEntity("Coins");
    auto& coinText = coins.addComponent<engine::Text>();
    auto& coinCounter = coins.addComponent<climb::Counter>();
    engine::Entity& record = scene().createEntity("Record");
    auto& recordText = record.addComponent<engine::Text>();
    record.addComponent<climb::counterrecord>();
    begin();
    EXPECT_EQ(coinText.text, "40");
    EXPECT_EQ(recordText.text, "123");
    d.coins = 90;
    store(d);
    // A frame passes after the save has changed, and the text must still be the old one: the
    // counter rereads the save when asked, not every frame.
    run(1);
    EXPECT_EQ(coinText.text, "40");
    coinCounter.Refreshglob(0);
    EXPECT_EQ(coinText.text, "90");
}
