// Walks from the boot through the hub to the survival mode as a player does: by a headless input
// script with pointer positions, and by the keyboard's focus ring.

#include "app/headless.h"
#include "app/input_script.h"
#include "boot_rig.h"
#include "engine/entity.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"
#include "state/savesystem.h"

#include <gtest/gtest.h>

namespace {

using boot::test::BootRig;

lc::Dataplayer afterTheTutorial() {
    lc::Dataplayer d;
    d.tutocomplete = true;
    d.record = 152;
    d.recordsurvival = 48;
    return d;
}

// One headless run of `frames` frames with a script (frames count from 1 in each run).
app::RunResult play(BootRig& rig, long long frames, const std::string& lines) {
    std::string error;
    auto script = app::InputScript::parse(lines, "walk", error);
    EXPECT_TRUE(script) << error;
    return app::runHeadless(*rig.engine, frames, script, &rig.services, nullptr);
}

// A tap at the centre of a control, as script lines: canvas units from the canvas's top left.
std::string tapAt(BootRig& rig, const char* path) {
    engine::Entity* e = rig.engine->scene().find(path);
    EXPECT_NE(e, nullptr) << path;
    if (!e) return "";
    auto* canvas = e->getComponentInParent<engine::Canvas>();
    canvas->setScreen({540, 960});
    const core::Vec2 c = canvas->rectOf(*e).center();
    const float top = engine::Canvas::sizeFor(540, 960).y - c.y;
    return "1 1 0 " + std::to_string(static_cast<int>(c.x)) + " " + std::to_string(static_cast<int>(top)) +
           "\n3 0 0\n";
}

engine::ControlGroup* group(BootRig& rig, const char* path) {
    return rig.engine->scene().find(path)->getComponent<engine::ControlGroup>();
}

TEST(HubWalk, AScriptedFingerClosesTheNewsAndOpensTheSurvivalModeFromTheBoot) {
    BootRig rig;
    rig.writePlayer(afterTheTutorial());
    rig.launch();
    // The boot opens the hub, and the news comes up over it.
    play(rig, 150, "");
    ASSERT_EQ(rig.scene(), "Accueil");
    ASSERT_NE(rig.engine->scene().find("News"), nullptr);

    // The news window's Close (at 540 1230 in canvas units from the top left)...
    EXPECT_EQ(tapAt(rig, "/News/Panel/Close"), "1 1 0 540 1230\n3 0 0\n");
    play(rig, 20, tapAt(rig, "/News/Panel/Close"));
    EXPECT_EQ(rig.engine->scene().find("News"), nullptr);
    EXPECT_FALSE(group(rig, "/Canvas/Gamemodes")->interactable);

    // ...the menu's Modes, then the mode screen's Survival card.
    play(rig, 20, tapAt(rig, "/Canvas/Intro/Mainmenu/Modes"));
    EXPECT_TRUE(group(rig, "/Canvas/Gamemodes")->interactable);
    EXPECT_FALSE(group(rig, "/Canvas/Intro/Mainmenu")->interactable);
    app::RunResult r = play(rig, 60, tapAt(rig, "/Canvas/Gamemodes/Survival"));
    EXPECT_EQ(rig.scene(), "Survival");
    EXPECT_NE(r.line.find("scene=Survival"), std::string::npos) << r.line;

    // The news was shown once, and the player file says so with the rest of the record kept.
    auto stored = lc::Savesystem::LoadDataplayer();
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->newed2);
    EXPECT_EQ(stored->record, 152);
    EXPECT_EQ(stored->recordsurvival, 48);
}

struct Keys {
    BootRig& rig;
    void tap(const char* key) {
        rig.engine->input().keys.insert(key);
        rig.step();
        rig.engine->input().keys.erase(key);
        rig.step();
    }
};

TEST(HubWalk, TheArrowKeysAndEnterReachTheSurvivalModeWithTheFocusRingShowing) {
    BootRig rig;
    auto d = afterTheTutorial();
    d.newed2 = false;
    rig.writePlayer(d);
    rig.engine->openScene("Accueil");
    rig.run(1.6); // the intro's tap catcher has gone
    auto* canvas = rig.engine->scene().find("/Canvas")->getComponent<engine::Canvas>();
    Keys keys{rig};
    keys.tap("down");
    ASSERT_TRUE(canvas->focus().visible());
    EXPECT_EQ(canvas->focus().focused()->entity().name(), "Play");
    keys.tap("down");
    EXPECT_EQ(canvas->focus().focused()->entity().name(), "Modes");
    keys.tap("return");
    EXPECT_TRUE(group(rig, "/Canvas/Gamemodes")->interactable);
    // The menu's controls are out of reach: the mode screen's first takes the focus at once.
    EXPECT_EQ(canvas->focus().focused()->entity().name(), "Volcano");
    keys.tap("down");
    EXPECT_EQ(canvas->focus().focused()->entity().name(), "Survival");
    keys.tap("return");
    rig.run(0.5);
    EXPECT_EQ(rig.scene(), "Survival");
}

TEST(HubWalk, EscapeGoesBackFromTheModeScreenWithTheFocusOnModesAgain) {
    BootRig rig;
    auto d = afterTheTutorial();
    d.newed2 = false;
    rig.writePlayer(d);
    rig.engine->openScene("Accueil");
    rig.run(1.6);
    auto* canvas = rig.engine->scene().find("/Canvas")->getComponent<engine::Canvas>();
    Keys keys{rig};
    keys.tap("down");
    keys.tap("down");
    ASSERT_EQ(canvas->focus().focused()->entity().name(), "Modes");
    keys.tap("return");
    ASSERT_TRUE(group(rig, "/Canvas/Gamemodes")->interactable);
    keys.tap("escape");
    EXPECT_FALSE(group(rig, "/Canvas/Gamemodes")->interactable);
    EXPECT_TRUE(group(rig, "/Canvas/Intro/Mainmenu")->interactable);
    EXPECT_EQ(canvas->focus().focused()->entity().name(), "Modes");
    EXPECT_TRUE(canvas->focus().visible());
}

} // namespace
