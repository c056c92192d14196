// The platform overlays drawn in the game: the sign-in prompt, the leaderboards and the rewarded
// video, driven through their controls.

#include "app/account_panel.h"
#include "app/leaderboard_panel.h"
#include "app/overlay_host.h"
#include "app/sign_in_panel.h"
#include "app/video_panel.h"
#include "boot_rig.h"
#include "engine/entity.h"
#include "engine/ui/controls.h"
#include "platform/remote_game_services.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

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

// The title screen with the leaderboard screen ready to show, and `runs` to watch the boards' runs.
struct BoardScreen {
    explicit BoardScreen(platform::BoardRuns* runs = nullptr) {
        if (runs) rig.engine->services().provide<platform::BoardRuns>(*runs);
        rig.engine->openScene("Accueil");
        host.attach(*rig.engine);
    }
    BootRig rig;
    app::OverlayHost host;
    app::DrawnLeaderboardScreen screen{host};
};

TEST(Overlays, AnOnlineBoardListsItsTopTenTheRankAndTheNeighboursAndAnUnreachableOneTheLocalBest) {
    BoardScreen board;
    BootRig& rig = board.rig;
    app::DrawnLeaderboardScreen& screen = board.screen;
    platform::LeaderboardListing normal{"n", "Best height", "Ann", 130};
    normal.online = true;
    auto named = [](char letter, int n) { return std::string(1, letter).append(std::to_string(n)); };
    for (int i = 1; i <= 10; ++i)
        normal.top.push_back({i, named('P', i), 1000 - i, false});
    normal.rank = 37;
    normal.total = 1204;
    for (int r = 35; r <= 39; ++r)
        normal.around.push_back({r, r == 37 ? std::string("Ann") : named('Q', r), 200 - r, r == 37});
    platform::LeaderboardListing survival{"s", "Best survival", "Ann", 88};
    survival.offline = true;
    screen.show({normal, survival});
    rig.step();
    auto text = [&](int row) {
        return rig.engine->persistent()
            .find(std::string("Leaderboards/Panel/Row").append(std::to_string(row)))
            ->getComponent<engine::Text>()
            ->text;
    };
    EXPECT_EQ(text(0), "Best height");
    EXPECT_EQ(text(1), "1. P1  999");
    EXPECT_EQ(text(10), "10. P10  990");
    EXPECT_EQ(text(11), "Your rank: 37 of 1204");
    EXPECT_EQ(text(12), "35. Q35  165");
    EXPECT_EQ(text(14), "37. Ann  163  (you)");
    EXPECT_EQ(text(16), "39. Q39  161");
    EXPECT_EQ(text(17), "Best survival");
    EXPECT_EQ(text(18), "Ann: 88  (offline)");
    EXPECT_EQ(text(19), "");
}

TEST(Overlays, ALineOfAnOnlineTopTenPlaysItsRunAndTheOtherLinesTakeNoTap) {
    struct Watched : platform::BoardRuns {
        void watch(const std::string& board, const std::string& account) override {
            asked.push_back(board + " " + account);
        }
        std::vector<std::string> asked;
    } watched;
    BoardScreen board(&watched);
    BootRig& rig = board.rig;
    app::DrawnLeaderboardScreen& screen = board.screen;
    platform::LeaderboardListing normal{"n", "Best height", "Ann", 130};
    normal.online = true;
    normal.top.push_back({1, "Bo", 300, false, "00000000000000b0"});
    normal.top.push_back({2, "Ann", 130, true, "00000000000000a1"});
    normal.rank = 2;
    normal.total = 2;
    screen.show({normal});
    rig.step();
    auto row = [&](int i) {
        return rig.engine->persistent().find(std::string("Leaderboards/Panel/Row").append(std::to_string(i)));
    };
    EXPECT_EQ(row(1)->getComponent<engine::Text>()->text, "1. Bo  300  (watch)");
    EXPECT_EQ(row(2)->getComponent<engine::Text>()->text, "2. Ann  130  (you)  (watch)");
    EXPECT_FALSE(row(0)->getComponent<engine::Button>()->interactable) << "a title";
    EXPECT_FALSE(row(3)->getComponent<engine::Button>()->interactable) << "the rank";
    EXPECT_TRUE(row(1)->getComponent<engine::Button>()->interactable);
    press(rig, "Leaderboards/Panel/Row1");
    rig.step();
    EXPECT_EQ(watched.asked, std::vector<std::string>{"n 00000000000000b0"});
    EXPECT_EQ(rig.engine->persistent().find("Leaderboards"), nullptr) << "the screen gives way to the run";
}

TEST(Overlays, ABoardThatRefusedTheLastScoreSaysWhyUnderItsTitleAndStillFitsThePanel) {
    BoardScreen board;
    BootRig& rig = board.rig;
    // Both boards full: a top ten, the rank and five neighbours each, one board's last score refused.
    auto full = [](const char* id, const char* title) {
        platform::LeaderboardListing l{id, title, "Ann", 130};
        l.online = true;
        for (int i = 1; i <= 10; ++i)
            l.top.push_back({i, std::string("P").append(std::to_string(i)), 1000 - i, false});
        l.rank = 37;
        l.total = 1204;
        for (int r = 35; r <= 39; ++r)
            l.around.push_back({r, r == 37 ? std::string("Ann") : std::string("Q").append(std::to_string(r)),
                                200 - r, r == 37});
        return l;
    };
    platform::LeaderboardListing normal = full("n", "Best height");
    normal.refused = "another account's run: its presses repeat a climb already kept on this board";
    board.screen.show({normal, full("s", "Best survival")});
    rig.step();
    auto row = [&](int i) {
        return rig.engine->persistent()
            .find(std::string("Leaderboards/Panel/Row").append(std::to_string(i)))
            ->getComponent<engine::Text>();
    };
    EXPECT_EQ(row(0)->text, "Best height");
    EXPECT_EQ(row(1)->text, "Your last score was not accepted:");
    EXPECT_EQ(row(2)->text, "another account's run: its presses repeat a");
    EXPECT_EQ(row(3)->text, "climb already kept on this board");
    EXPECT_NE(row(1)->color, row(4)->color) << "the notice stands out";
    EXPECT_EQ(row(4)->text, "1. P1  999");
    // The three rows it takes come from the neighbours, the lowest on the screen first; the
    // player's own line stays.
    std::vector<std::string> texts;
    for (int i = 0; i < 34; ++i)
        texts.push_back(row(i)->text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Your rank: 37 of 1204"), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "37. Ann  163  (you)"), 2)
        << "the player's own lines stay";
    EXPECT_EQ(texts[32], "35. Q35  165");
    EXPECT_EQ(texts[33], "37. Ann  163  (you)");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Best survival"), 1);
}

TEST(Overlays, ARefusalIsCutToTheRowsOfTheNotice) {
    using Screen = app::DrawnLeaderboardScreen;
    struct Case {
        std::string reason;
        std::vector<std::string> rows;
    } cases[] = {
        {"a short reason", {"a short reason"}},
        {std::string(50, 'x'), {std::string(44, 'x'), std::string(6, 'x')}},
        {std::string(100, 'x'), {std::string(44, 'x'), std::string(41, 'x') + "..."}},
        {"the run took 1200 s to play 600 s of climbing: slower than real time (at most 755 s)",
         {"the run took 1200 s to play 600 s of", "climbing: slower than real time (at most..."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Screen::noticeRows(c.reason), c.rows) << c.reason;
        for (const auto& r : Screen::noticeRows(c.reason))
            EXPECT_LE(r.size(), Screen::kNoticeChars) << r;
    }
}

TEST(Overlays, OnlineThePromptOffersAnotherDeviceWhoseCodeIsTypedOnAKeypad) {
    // Made before the game: its prompt answers once more when the game ends and its panel goes.
    std::vector<bool> answers_;
    BootRig rig;
    rig.engine->openScene("Accueil");
    app::OverlayHost host;
    host.attach(*rig.engine);
    // A server address where nothing listens: the join is refused by the network, not the server.
    platform::AnswerQueue answers;
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("lc-account-" + std::to_string(::getpid()));
    platform::RemoteGameServicesConfig config;
    config.serverUrl = "http://127.0.0.1:9";
    config.folder = platform::onlineFolder(data, config.serverUrl);
    config.timeout = std::chrono::milliseconds(2000);
    platform::RemoteGameServices online(answers, std::move(config));
    online.activate({true, false});
    app::AccountScreen account(host, online);
    app::DrawnSignInPrompt prompt(host);

    prompt.ask([](bool) {});
    rig.step();
    EXPECT_FALSE(rig.engine->persistent().find("SignIn/Panel/OtherDevice")->activeSelf())
        << "offline: no other device";
    press(rig, "SignIn/Panel/NotNow");
    rig.step();

    prompt.offerOtherDevices(&account);
    prompt.ask([&](bool yes) { answers_.push_back(yes); });
    rig.step();
    ASSERT_TRUE(rig.engine->persistent().find("SignIn/Panel/OtherDevice")->activeSelf());
    press(rig, "SignIn/Panel/OtherDevice");
    rig.step();
    auto text = [&](const char* path) {
        return rig.engine->persistent()
            .find(std::string("Account/Panel/") + path)
            ->getComponent<engine::Text>()
            ->text;
    };
    EXPECT_EQ(text("Typed"), "____-____");
    for (const char* key : {"KeyA", "KeyB", "KeyC", "KeyD", "Key2", "Key3", "Key4", "Key5", "Key6"})
        press(rig, std::string("Account/Panel/") + key);
    EXPECT_EQ(text("Typed"), "ABCD-2345") << "eight letters at most";
    press(rig, "Account/Panel/Erase");
    EXPECT_EQ(text("Typed"), "ABCD-234_");
    press(rig, "Account/Panel/Join");
    EXPECT_EQ(text("Status"), "Type the 8 letters and digits of the code");
    press(rig, "Account/Panel/Key9");
    press(rig, "Account/Panel/Join");
    EXPECT_EQ(text("Status"), "Joining...");
    for (int frame = 1; frame < 2000 && text("Status") == "Joining..."; ++frame) {
        answers.pump(frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(text("Status"), "The server could not be reached");
    press(rig, "Account/Panel/Close");
    rig.step();
    EXPECT_EQ(rig.engine->persistent().find("Account"), nullptr);
    EXPECT_TRUE(answers_.empty()) << "the prompt still waits for the player";
    EXPECT_NE(rig.engine->persistent().find("SignIn"), nullptr);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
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
