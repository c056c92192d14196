#include "core/log.h"
#include "platform/account_ids.h"
#include "platform/local_game_services.h"
#include "temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// One install of the game: its own data directory and answer queue, signed in to a shared cloud.
struct Device {
    Device(const std::filesystem::path& dataDir, const std::filesystem::path& cloudDir,
           bool promptAnswer = true)
        : prompt(promptAnswer) {
        LocalGameServicesConfig config;
        config.cloudDirectory = cloudDir;
        config.deviceFile = dataDir / "gameservices.json";
        config.prompt = &prompt;
        config.playClock = [this] { return playTime; };
        config.wallClockMs = [] { return std::int64_t{1717592649000}; };
        std::filesystem::create_directories(dataDir);
        games = std::make_unique<LocalGameServices>(queue, withGameAccount(config));
        games->activate({true, true});
    }
    // Pumps frames until the request is done (a bounded number of them).
    template <class R> auto wait(const R& request) {
        for (int i = 0; i < 20 && !request.done(); ++i)
            queue.pump(++frame);
        EXPECT_TRUE(request.done());
        using Value = std::decay_t<decltype(request.value())>;
        return request.done() ? request.value() : Value{};
    }
    void signIn() { ASSERT_EQ(wait(games->signIn(SignInInteractivity::CanPromptAlways)), Status::Success); }
    SavedGame open(const std::string& slot = "savingplayer") {
        auto r = wait(games->openSavedGame(slot, DataSource::ReadCacheOrNetwork,
                                           ConflictResolution::UseLongestPlaytime));
        EXPECT_EQ(r.status, Status::Success);
        return r.game;
    }
    Status commit(const SavedGame& game, const std::string& text, const std::string& description = "Saved") {
        return wait(
                   games->commitSavedGame(game, {description, std::nullopt}, Bytes(text.begin(), text.end())))
            .status;
    }
    std::optional<std::string> read(const std::string& slot = "savingplayer") {
        auto r = wait(games->readSavedGame(open(slot)));
        EXPECT_EQ(r.status, Status::Success);
        if (!r.data) return std::nullopt;
        return std::string(r.data->begin(), r.data->end());
    }

    FixedSignInPrompt prompt;
    AnswerQueue queue;
    std::uint64_t frame = 0;
    std::chrono::milliseconds playTime{0};
    std::unique_ptr<LocalGameServices> games;
};

// Counts the prompts it is asked to show.
struct CountingPrompt : SignInPrompt {
    int shown = 0;
    bool answer = false;
    void ask(std::function<void(bool)> reply) override {
        ++shown;
        reply(answer);
    }
};

} // namespace

TEST(LocalCloud, TwoDataDirectoriesSharingOneCloudActAsTwoDevicesOnOneAccount) {
    test::TempDir root;
    Device phone(root / "phone", root / "cloud");
    Device tablet(root / "tablet", root / "cloud");
    phone.signIn();
    tablet.signIn();
    EXPECT_EQ(tablet.read(), std::nullopt); // a new slot holds nothing
    EXPECT_EQ(phone.commit(phone.open(), "progress of the phone", "Saved game at 6/5/2024 1:04:09 PM"),
              Status::Success);
    EXPECT_EQ(tablet.read(), "progress of the phone");
    SavedGame seen = tablet.open();
    EXPECT_EQ(seen.metadata.description, "Saved game at 6/5/2024 1:04:09 PM");
    EXPECT_EQ(seen.metadata.modifiedUnixMs, 1717592649000);
    // And back the other way: the tablet's commit replaces the phone's.
    EXPECT_EQ(tablet.commit(seen, "progress of the tablet"), Status::Success);
    EXPECT_EQ(phone.read(), "progress of the tablet");
}

TEST(LocalCloud, AnswersNeverArriveInsideTheAskingCallButInALaterPump) {
    test::TempDir root;
    Device d(root / "data", root / "cloud");
    auto signIn = d.games->signIn(SignInInteractivity::CanPromptAlways);
    bool called = false;
    signIn.then([&](Status) { called = true; });
    EXPECT_FALSE(signIn.done());
    EXPECT_FALSE(called);
    EXPECT_FALSE(d.games->signedIn());
    d.wait(signIn);
    EXPECT_TRUE(called);
    auto open = d.games->openSavedGame("savingplayer", DataSource::ReadCacheOrNetwork,
                                       ConflictResolution::UseLongestPlaytime);
    EXPECT_FALSE(open.done());
    d.queue.pump(++d.frame);
    EXPECT_TRUE(open.done());
}

TEST(LocalCloud, AConflictBetweenTwoDevicesKeepsTheVersionWithTheLongestPlayTime) {
    for (bool phoneLonger : {true, false}) {
        test::TempDir root;
        Device phone(root / "phone", root / "cloud");
        Device tablet(root / "tablet", root / "cloud");
        phone.signIn();
        tablet.signIn();
        // Both open the same (empty) slot, then both commit: two versions from one base.
        SavedGame phoneGame = phone.open();
        SavedGame tabletGame = tablet.open();
        phone.playTime = phoneLonger ? 600s : 60s;
        tablet.playTime = phoneLonger ? 60s : 600s;
        EXPECT_EQ(phone.commit(phoneGame, "phone"), Status::Success);
        EXPECT_EQ(tablet.commit(tabletGame, "tablet"), Status::Success);
        EXPECT_EQ(phone.games->cloud().versions("savingplayer").size(), 2u);
        std::string winner = phoneLonger ? "phone" : "tablet";
        EXPECT_EQ(phone.read(), winner);
        EXPECT_EQ(tablet.read(), winner);
        EXPECT_EQ(phone.games->cloud().versions("savingplayer").size(), 1u);
        EXPECT_EQ(phone.open().metadata.playTime, 600s);
    }
}

TEST(LocalCloud, PlayTimeAddsUpAcrossCommitsOfOneDevice) {
    test::TempDir root;
    Device d(root / "data", root / "cloud");
    d.signIn();
    d.playTime = 30s;
    d.commit(d.open(), "one");
    d.playTime = 100s;
    d.commit(d.open(), "two");
    EXPECT_EQ(d.open().metadata.playTime, 100s);
    EXPECT_EQ(d.read(), "two");
}

TEST(LocalCloud, ASlotNameThatCouldLeaveTheCloudDirectoryIsRefusedAsBadInput) {
    test::TempDir root;
    Device d(root / "data", root / "cloud");
    d.signIn();
    core::LogCapture log;
    for (const char* name : {"../outside", "..", ".hidden", "a/b", "a\\b", "", "/etc/passwd", "slot name"}) {
        auto r = d.wait(d.games->openSavedGame(name, DataSource::ReadCacheOrNetwork,
                                               ConflictResolution::UseLongestPlaytime));
        EXPECT_EQ(r.status, Status::BadInput) << name;
    }
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "slot name is not allowed"));
    SavedGame forged;
    forged.metadata.name = "../../escape";
    forged.revision = "0";
    EXPECT_EQ(d.commit(forged, "x"), Status::BadInput);
    EXPECT_FALSE(std::filesystem::exists(root / "escape"));
    EXPECT_TRUE(isValidSlotName("savingplayer"));
}

TEST(LocalCloud, ACloudDirectoryThatCannotBeWrittenPlaysSignedOutAndSaysWhy) {
    test::TempDir root;
    std::ofstream(root / "not-a-directory") << "a file";
    core::LogCapture log;
    Device d(root / "data", root / "not-a-directory" / "cloud");
    EXPECT_FALSE(d.games->usable());
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "playing signed out"));
    EXPECT_NE(d.wait(d.games->signIn(SignInInteractivity::CanPromptAlways)), Status::Success);
    EXPECT_FALSE(d.games->signedIn());
}

TEST(LocalCloud, SavedGamesNeedTheSignIn) {
    test::TempDir root;
    Device d(root / "data", root / "cloud");
    auto r = d.wait(d.games->openSavedGame("savingplayer", DataSource::ReadCacheOrNetwork,
                                           ConflictResolution::UseLongestPlaytime));
    EXPECT_EQ(r.status, Status::AuthenticationError);
}

TEST(LocalSignIn, PromptOnceShowsThePromptOnlyOnTheFirstSignInOfAnInstall) {
    test::TempDir root;
    CountingPrompt prompt; // always "Not now"
    for (int launch = 0; launch < 2; ++launch) {
        Device d(root / "data", root / "cloud");
        LocalGameServicesConfig config;
        config.cloudDirectory = root / "cloud";
        config.deviceFile = root / "data" / "gameservices.json";
        config.prompt = &prompt;
        d.games = std::make_unique<LocalGameServices>(d.queue, config);
        d.games->activate({true, true});
        EXPECT_EQ(d.wait(d.games->signIn(SignInInteractivity::CanPromptOnce)), Status::AuthenticationError);
        EXPECT_EQ(d.wait(d.games->signIn(SignInInteractivity::CanPromptOnce)), Status::AuthenticationError);
    }
    EXPECT_EQ(prompt.shown, 1);
}

TEST(LocalSignIn, PromptAlwaysShowsThePromptEveryTimeUntilThePlayerSignsIn) {
    test::TempDir root;
    CountingPrompt prompt;
    Device d(root / "data", root / "cloud");
    LocalGameServicesConfig config;
    config.cloudDirectory = root / "cloud";
    config.deviceFile = root / "data" / "gameservices.json";
    config.prompt = &prompt;
    d.games = std::make_unique<LocalGameServices>(d.queue, config);
    d.games->activate({true, true});
    EXPECT_EQ(d.wait(d.games->signIn(SignInInteractivity::CanPromptAlways)), Status::AuthenticationError);
    prompt.answer = true;
    EXPECT_EQ(d.wait(d.games->signIn(SignInInteractivity::CanPromptAlways)), Status::Success);
    EXPECT_EQ(d.wait(d.games->signIn(SignInInteractivity::CanPromptAlways)), Status::Success);
    EXPECT_EQ(prompt.shown, 2);
}

TEST(LocalSignIn, AnInstallThatSignedInOnceSignsInSilentlyAtTheNextLaunchUntilItSignsOut) {
    test::TempDir root;
    {
        Device first(root / "data", root / "cloud", true);
        first.signIn();
    }
    {
        Device second(root / "data", root / "cloud", false); // would say "Not now" if asked
        EXPECT_FALSE(second.games->signedIn());
        EXPECT_EQ(second.wait(second.games->signIn(SignInInteractivity::CanPromptOnce)), Status::Success);
        second.games->signOut();
        EXPECT_FALSE(second.games->signedIn());
    }
    Device third(root / "data", root / "cloud", true);
    // Signed out, and the one prompt of this install has been used.
    EXPECT_EQ(third.wait(third.games->signIn(SignInInteractivity::CanPromptOnce)),
              Status::AuthenticationError);
}

TEST(LocalLeaderboards, TheBestScoreOfEachLeaderboardIsKeptAndListed) {
    test::TempDir root;
    struct Screen : LeaderboardScreen {
        std::vector<LeaderboardListing> shown;
        void show(const std::vector<LeaderboardListing>& l) override { shown = l; }
    } screen;
    Device d(root / "data", root / "cloud");
    LocalGameServicesConfig config;
    config.cloudDirectory = root / "cloud";
    config.prompt = &d.prompt;
    config.leaderboardScreen = &screen;
    d.games = std::make_unique<LocalGameServices>(d.queue, withGameAccount(config));
    d.games->activate({true, true});
    d.signIn();
    std::string normal(account::kLeaderboardNormal), survival(account::kLeaderboardSurvival);
    EXPECT_TRUE(d.wait(d.games->postScore(normal, 150)));
    EXPECT_TRUE(d.wait(d.games->postScore(normal, 90)));
    EXPECT_TRUE(d.wait(d.games->postScore(survival, 40)));
    EXPECT_FALSE(d.wait(d.games->postScore("no.such.board", 1)));
    d.games->showLeaderboards();
    ASSERT_EQ(screen.shown.size(), 2u);
    for (const auto& l : screen.shown)
        EXPECT_EQ(l.best, l.id == normal ? 150 : 40) << l.title;
}

TEST(LocalAchievements, IncrementsAddUpToUnlockAndAReportOf100UnlocksAtOnce) {
    test::TempDir root;
    Device d(root / "data", root / "cloud");
    d.signIn();
    std::string coins(account::kAchievementCoins), space(account::kAchievementSpace);
    for (int i = 0; i < account::kAchievementCoinsSteps / 100; ++i)
        ASSERT_TRUE(d.wait(d.games->incrementAchievement(coins, 100)));
    EXPECT_TRUE(d.wait(d.games->reportAchievementProgress(space, 100.0)));
    auto all = d.games->cloud().achievements();
    EXPECT_TRUE(all[coins].unlocked);
    EXPECT_EQ(all[coins].steps, account::kAchievementCoinsSteps);
    EXPECT_TRUE(all[space].unlocked);
}

TEST(LocalAchievements, NothingIsPostedWhileSignedOut) {
    test::TempDir root;
    Device d(root / "data", root / "cloud");
    EXPECT_FALSE(d.wait(d.games->incrementAchievement(std::string(account::kAchievementCoins), 100)));
    EXPECT_FALSE(d.wait(d.games->postScore(std::string(account::kLeaderboardNormal), 5)));
    EXPECT_TRUE(d.games->cloud().achievements().empty());
}

TEST(LocalCloud, TheDefaultCloudDirectoryIsBesideTheDataDirectoryNeverInsideIt) {
    EXPECT_EQ(defaultCloudDirectory("/home/p/.local/share/lavaclimb/LavaClimb/"),
              "/home/p/.local/share/lavaclimb/LavaClimb-cloud");
    EXPECT_EQ(defaultCloudDirectory("/tmp/dev1"), "/tmp/dev1-cloud");
}

TEST(LocalCloud, AHandEditedVersionFileWithWrongTypesReadsAsDefaultsInsteadOfStoppingTheGame) {
    test::TempDir root;
    Device d(root / "data", root / "cloud");
    d.signIn();
    std::filesystem::create_directories(root / "cloud" / "saves" / "savingplayer");
    std::ofstream(root / "cloud" / "saves" / "savingplayer" / "1.json")
        << R"({"playTimeMs": "long", "description": 5})";
    std::ofstream(root / "cloud" / "saves" / "savingplayer" / "1.bin") << "bytes";
    SavedGame g = d.open();
    EXPECT_EQ(g.metadata.playTime, 0ms);
    EXPECT_EQ(g.metadata.description, "");
    EXPECT_EQ(d.read(), "bytes");
}
