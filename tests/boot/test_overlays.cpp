// The platform overlays drawn in the game: the sign-in prompt, the leaderboards and the rewarded
// video, driven through their controls.

#include "app/leaderboard_panel.h"
#include "app/overlay_host.h"
#include "app/sign_in_panel.h"
#include "app/video_panel.h"
#include "boot_rig.h"
#include "engine/entity.h"
#include "engine/ui/controls.h"

#include <gtest/gtest.h>

namespace {

using boot::test::BootRig;

void press(BootRig& rig, const std::string& path) {
    rig.engine->persistent().find(path)->getComponent<engine::Button>()->click({});
}

TEST(Overlays, TheSignInPromptAnswersOnceWithThePlayersChoiceAndGoes) {
    struct Case {
        const char* button;
        bool answer;
    };
    for (Case c : {Case{"SignIn/Panel/SignIn", true}, Case{"SignIn/Panel/NotNow", false}}) {
        SCOPED_TRACE(c.button);
        BootRig rig;
        rig.engine->openScene("Accueil");
        app::OverlayHost host;
        host.attach(*rig.engine);
        app::DrawnSignInPrompt prompt(host);
        std::vector<bool> answers;
        prompt.ask([&](bool yes) { answers.push_back(yes); });
        rig.step();
        press(rig, c.button);
        rig.step();
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_EQ(rig.engine->persistent().find("SignIn"), nullptr);
    }
}

TEST(Overlays, TheLeaderboardScreenListsBothBoardsAndCloses) {
    BootRig rig;
    rig.engine->openScene("Accueil");
    app::OverlayHost host;
    host.attach(*rig.engine);
    app::DrawnLeaderboardScreen screen(host);
    screen.show({{"n", "Best height", "Player", 152}, {"s", "Best survival", "Player", std::nullopt}});
    rig.step();
    auto text = [&](const char* row) {
        return rig.engine->persistent()
            .find(std::string("Leaderboards/Panel/") + row)
            ->getComponent<engine::Text>()
            ->text;
    };
    EXPECT_EQ(text("Row0"), "Best height");
    EXPECT_EQ(text("Row1"), "Player: 152");
    EXPECT_EQ(text("Row3"), "Player: -");
    press(rig, "Leaderboards/Panel/Close");
    rig.step();
    EXPECT_EQ(rig.engine->persistent().find("Leaderboards"), nullptr);
}

TEST(Overlays, TheVideoCanBeSkippedDuringItsCountdownAndClosedAfterIt) {
    struct Case {
        const char* name;
        double watch;
        const char* button;
        platform::ShowCompletion outcome;
    };
    for (Case c : {Case{"skipped", 1.0, "Video/Skip", platform::ShowCompletion::Skipped},
                   Case{"watched", 6.0, "Video/Close", platform::ShowCompletion::Completed}}) {
        SCOPED_TRACE(c.name);
        BootRig rig;
        rig.engine->openScene("Accueil");
        app::OverlayHost host;
        host.attach(*rig.engine);
        app::DrawnAdOverlay overlay(host);
        auto show = std::make_shared<platform::VideoShow>("Rewarded_Android", 5.0);
        overlay.present(show);
        rig.run(c.watch);
        auto* skip = rig.engine->persistent().find("Video/Skip");
        auto* close = rig.engine->persistent().find("Video/Close");
        EXPECT_EQ(skip->activeSelf(), c.watch < 5.0);
        EXPECT_EQ(close->activeSelf(), c.watch >= 5.0);
        press(rig, c.button);
        rig.step();
        EXPECT_EQ(show->completion(), c.outcome);
        EXPECT_EQ(rig.engine->persistent().find("Video"), nullptr);
    }
}

TEST(Overlays, WithNoGameToDrawInThePromptIsDeclinedAndTheVideoBrokenOff) {
    app::OverlayHost host;
    app::DrawnSignInPrompt prompt(host);
    std::vector<bool> answers;
    prompt.ask([&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    app::DrawnAdOverlay overlay(host);
    auto show = std::make_shared<platform::VideoShow>("Rewarded_Android", 5.0);
    overlay.present(show);
    EXPECT_EQ(show->completion(), platform::ShowCompletion::Unknown);
}

} // namespace
