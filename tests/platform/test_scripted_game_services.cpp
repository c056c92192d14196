/*
 * Checks the scripted doubles for game services and the device. Answers queued with then are
 * matched to calls by kind and delivered through the AnswerQueue once their delay has passed,
 * while every call made here is recorded at once for the test to inspect.
 */
#include "platform/scripted_device.h"
#include "platform/scripted_game_services.h"

#include <gtest/gtest.h>

using namespace platform;
using Call = ScriptedGameServices::Call;

TEST(ScriptedGames, EachAnswerHasItsScriptedStatusBytesAndDelay) {
    AnswerQueue q;
    ScriptedGameServices games(q);
    games.then(Call::Open, ScriptedAnswer::with(Status::Success, 3));
    games.then(Call::Read, ScriptedAnswer::bytes({1, 2, 3}, 2));
    // Asked at frame 0 with a delay of 3, so it is pending at frame 2 and done at frame 3.
    auto open = games.openSavedGame("savingplayer", DataSource::ReadCacheOrNetwork,
                                    ConflictResolution::UseLongestPlaytime);
    q.pump(2);
    EXPECT_FALSE(open.done());
    q.pump(3);
    ASSERT_TRUE(open.done());
    EXPECT_EQ(open.value().status, Status::Success);
    // Delays count from the frame of the call, not from the start: asked at frame 3 with a delay
    // of 2, this is answered at frame 5.
    auto read = games.readSavedGame(open.value().game);
    q.pump(4);
    EXPECT_FALSE(read.done());
    q.pump(5);
    ASSERT_TRUE(read.done());
    EXPECT_EQ(read.value().data, (Bytes{1, 2, 3}));
    EXPECT_EQ(games.calls[0].target, "savingplayer");
}

TEST(ScriptedGames, AScriptedFailureAndAMissingAnswer) {
    AnswerQueue q;
    ScriptedGameServices games(q);
    games.then(Call::Open, ScriptedAnswer::with(Status::TimeOut));
    games.then(Call::SignIn, ScriptedAnswer::never());
    auto open = games.openSavedGame("savingplayer", DataSource::ReadCacheOrNetwork,
                                    ConflictResolution::UseLongestPlaytime);
    auto signIn = games.signIn(SignInInteractivity::CanPromptOnce);
    // Runs 599 frames, far beyond the timed-out answer, to show that the sign-in stays pending and
    // leaves the player signed out.
    for (std::uint64_t f = 1; f < 600; ++f)
        q.pump(f);
    EXPECT_EQ(open.value().status, Status::TimeOut);
    EXPECT_FALSE(signIn.done());
    EXPECT_FALSE(games.signedIn());
}

TEST(ScriptedGames, ASuccessfulSignInSignsInAndCommitsAreRecordedWithTheirBytes) {
    AnswerQueue q;
    ScriptedGameServices games(q);
    // With nothing scripted, a sign-in succeeds one frame later, and signedIn changes with the
    // answer rather than with the call.
    auto signIn = games.signIn(SignInInteractivity::CanPromptAlways);
    EXPECT_FALSE(games.signedIn());
    q.pump(1);
    EXPECT_TRUE(games.signedIn());
    EXPECT_EQ(games.calls[0].interactivity, SignInInteractivity::CanPromptAlways);
    games.commitSavedGame({}, {"Saved game at 6/5/2024 1:04:09 PM", std::nullopt}, Bytes{9});
    games.postScore("board", 150);
    // Counted without another pump, since calls are recorded when made. The sign-in is entry 0,
    // the commit 1 and the score 2.
    EXPECT_EQ(games.count(Call::Commit), 1);
    EXPECT_EQ(games.calls[1].description, "Saved game at 6/5/2024 1:04:09 PM");
    EXPECT_EQ(games.calls[1].data, Bytes{9});
    EXPECT_EQ(games.calls[2].amount, 150);
}

TEST(ScriptedDevice, RecordsWhatTheGameAskedAndStillRefusesOddAddresses) {
    ScriptedDeviceServices device;
    device.setVSyncCount(0);
    device.setTargetFrameRate(30);
    EXPECT_FALSE(device.openUrl("javascript:alert(1)"));
    EXPECT_TRUE(device.openUrl("https://example.com"));
    device.quit();
    EXPECT_EQ(device.frameRate, 30);
    EXPECT_EQ(device.vSync, 0);
    // The refused address leaves no entry; just the accepted one is recorded.
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{"https://example.com"});
    EXPECT_EQ(device.quits, 1);
}
