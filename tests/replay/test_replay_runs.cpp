// The game binary with run files: a run recorded headless or in a window (under a virtual display)
// plays back headless to the same summary and state; a damaged or foreign file is refused with one
// line and exit 2; the best climb is kept and watched without touching the player's saves; the
// comforts chosen in the settings panel are in force at the next launch.

#include "app/replay_session.h"
#include "app/run_file.h"
#include "replay_fixture.h"
#include "state/comforts.h"
#include "state/savesystem.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

using lctest::Ran;
using lctest::slurp;
using Replays = lctest::GameRuns;

TEST_F(Replays, AHeadlessRunPlaysBackToTheSameSummary) {
    const std::string input = script("climb.txt", kClimb);
    const Ran rec = game("--headless --scene Volcano --frames 400 --log-level off --data-dir " + path("a") +
                         " --input " + input + " --record " + path("climb.run"));
    ASSERT_EQ(rec.code, 0) << rec.err;
    const Ran play = game("--headless --log-level off --replay " + path("climb.run"));
    ASSERT_EQ(play.code, 0) << play.err;
    EXPECT_EQ(lastLine(play.out), lastLine(rec.out));
    EXPECT_NE(lastLine(play.out).find("frames=400"), std::string::npos) << play.out;
}

// In the sanitized build the window's libraries (D-Bus, the X11 drivers SDL loads and unloads) keep
// allocations to the end that LeakSanitizer reports; they are not the game's, so the window run is
// checked for every other fault but not for leaks.
const std::string kWindowLeaks = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ";

TEST_F(Replays, AWindowRunRecordedUnderXvfbPlaysBackHeadlessToTheSameState) {
    ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0)
        << "xvfb-run (scripts/setup.sh installs it)";
    const std::string input = script("climb.txt", kClimb);
    const Ran rec =
        game("--scene Volcano --frames 300 --log-level off --data-dir " + path("w") + " --input " + input +
                 " --record " + path("window.run"),
             "timeout 60 xvfb-run -a -s '-screen 0 540x960x24' env SDL_AUDIODRIVER=dummy " + kWindowLeaks);
    ASSERT_EQ(rec.code, 0) << rec.err;
    // The window turns its own frame times into game frames of 1/60 s: after the first frame's,
    // the run file holds no frame time, and the 300 frames are game frames.
    const std::string text = slurp(path("window.run"));
    ASSERT_NE(text.find("\ninitial dt="), std::string::npos) << text.substr(0, 600);
    EXPECT_EQ(text.find(" dt=", text.find("\ninitial dt=") + 10), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find("\nframes 300\n"), std::string::npos) << text.substr(0, 600);
    const std::string recorded = lastLine(rec.out);
    ASSERT_NE(recorded.find(" state="), std::string::npos) << rec.out;
    const Ran play = game("--headless --log-level off --replay " + path("window.run"));
    ASSERT_EQ(play.code, 0) << play.err;
    EXPECT_EQ(lastLine(play.out), recorded);
}

TEST_F(Replays, ADamagedOrForeignRunFileIsRefusedInOneLine) {
    const Ran rec = game("--headless --scene Volcano --frames 30 --log-level off --data-dir " + path("a") +
                         " --record " + path("good.run"));
    ASSERT_EQ(rec.code, 0) << rec.err;
    const std::string good = slurp(path("good.run"));
    // Another build or other content, with a checksum that is right for the changed text.
    auto resigned = [&](const std::string& field) {
        std::string text = good.substr(0, good.rfind("check "));
        const auto at = text.find("\n" + field + " ") + field.size() + 2;
        text.replace(at, 16, "0123456789abcdef");
        char sum[20];
        std::snprintf(sum, sizeof sum, "%016llx",
                      static_cast<unsigned long long>(app::fnv1a(text.data(), text.size())));
        return text + "check " + sum + "\n";
    };
    std::string damaged = good;
    damaged[good.find("frames ") + 7] = '9';
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    for (const Case& c :
         {Case{"another simulation", resigned("simulation"), "another version of the game's simulation"},
          Case{"other content", resigned("content"), "other content"}, Case{"damaged", damaged, "checksum"},
          Case{"cut short", good.substr(0, 100), "checksum"}}) {
        SCOPED_TRACE(c.name);
        std::ofstream(path("bad.run"), std::ios::binary) << c.text;
        const Ran play = game("--headless --replay " + path("bad.run"));
        EXPECT_EQ(play.code, 2);
        EXPECT_NE(play.err.find(c.reason), std::string::npos) << play.err;
        EXPECT_EQ(std::count(play.err.begin(), play.err.end(), '\n'), 1) << play.err;
        EXPECT_EQ(play.out, "");
    }
    const Ran missing = game("--headless --replay " + path("none.run"));
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(game("--headless --replay " + path("good.run") + " --record " + path("x.run")).code, 2);
}

TEST_F(Replays, TheBestClimbIsKeptAndWatchedWithoutTouchingTheSaves) {
    const std::string data = path("data");
    const Ran climb = game("--headless --scene Volcano --frames 600 --log-level off --data-dir " + data +
                           " --input " + script("climb.txt", kClimb));
    ASSERT_EQ(climb.code, 0) << climb.err;
    std::string error;
    auto best = app::RunFile::load(fs::path(data) / "best.run", error);
    ASSERT_TRUE(best) << error;
    EXPECT_EQ(best->scene, "Volcano");
    EXPECT_GT(best->height, 0);
    EXPECT_FALSE(fs::exists(fs::path(data) / "best.run.tmp"));

    // A record unlike the one the best run started from: a replay that saved into it would show.
    lc::Savesystem::setDirectory(data);
    lc::Dataplayer player;
    player.tutocomplete = true;
    player.newed2 = false; // no news window over the menu
    player.coins = 500;
    player.record = 0;
    lc::Savesystem::SaveDataplayer(player);

    // The hub's "Watch best run", after the intro; the best run plays and the hub comes back.
    const Ran watch = game("--headless --scene Accueil --frames " + std::to_string(best->frames + 260) +
                           " --log-level info --data-dir " + data + " --input " +
                           script("watch.txt", "120 1 0 540 1620\n122 0 0 540 1620\n"));
    ASSERT_EQ(watch.code, 0) << watch.err;
    EXPECT_NE(watch.err.find("Watching the best run"), std::string::npos) << watch.err;
    EXPECT_NE(watch.err.find("Back from the best run"), std::string::npos) << watch.err;
    EXPECT_NE(lastLine(watch.out).find("scene=Accueil"), std::string::npos) << watch.out;
    const auto after = lc::Savesystem::LoadDataplayer();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->coins, 500);
    EXPECT_EQ(after->record, 0);
    auto still = app::RunFile::load(fs::path(data) / "best.run", error);
    ASSERT_TRUE(still) << error;
    EXPECT_EQ(still->encode(), best->encode()) << "watching keeps the best run as it was";
}

TEST_F(Replays, AClimbStartedFromTheHubIsKeptAndPlaysBackToTheSameState) {
    // The climb begins in the middle of the launch: its file starts from the generator and clock
    // the scene opened with, and plays back alone to where the launch ended.
    const std::string data = returningPlayer();
    const Ran ran =
        game("--headless --scene Accueil --frames 1000 --log-level off --data-dir " + data + " --input " +
             script("hub.txt", "100 1 0 540 660\n102 0 0 540 660\n" // Play
                               "300 1 0 540 900\n340 0 0\n420 0 1\n480 0 0\n"));
    ASSERT_EQ(ran.code, 0) << ran.err;
    ASSERT_NE(lastLine(ran.out).find("scene=Volcano"), std::string::npos) << ran.out;
    std::string error;
    auto best = app::RunFile::load(fs::path(data) / "best.run", error);
    ASSERT_TRUE(best) << error;
    EXPECT_EQ(best->scene, "Volcano");
    EXPECT_GT(best->clock.frame, 100u) << "the clock of the launch when the climb opened";
    EXPECT_LT(best->frames, 1000);
    const Ran play = game("--headless --log-level off --replay " + (fs::path(data) / "best.run").string());
    ASSERT_EQ(play.code, 0) << play.err;
    const auto state = [](const std::string& line) { return line.substr(line.find(" state=")); };
    EXPECT_EQ(state(lastLine(play.out)), state(lastLine(ran.out)));
}

TEST_F(Replays, TheGameOverScreenPlaysBackTheClimbThatHasJustEnded) {
    // Fall into the lava, decline the revive, then "Watch best run" on the game-over screen: with no
    // best run on file yet, the climb just played is the best and is the one watched.
    const std::string data = path("data");
    const Ran ran = game(
        "--headless --scene Volcano --frames 1100 --log-level info --data-dir " + data + " --input " +
        script("over.txt", std::string(kClimb) + "900 1 0 540 1520\n904 0 0\n960 1 0 540 1150\n964 0 0\n"));
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_NE(ran.err.find("Best run kept"), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("Watching the best run"), std::string::npos) << ran.err;
    std::string error;
    auto best = app::RunFile::load(fs::path(data) / "best.run", error);
    ASSERT_TRUE(best) << error;
    EXPECT_GE(best->frames, 960) << "kept up to the press";
    EXPECT_LT(best->frames, 1000);
}

TEST_F(Replays, TheComfortsChosenInTheSettingsAreInForceAtTheNextLaunch) {
    const std::string data = returningPlayer();
    lc::Savesystem::SaveDatasettings(lc::Datasettings{});
    // Settings, then the reduced-motion and ruby-shape toggles, then Back.
    const Ran set =
        game("--headless --scene Accueil --frames 160 --log-level off --data-dir " + data + " --input " +
             script("set.txt", "100 1 0 150 1260\n102 0 0 150 1260\n"
                               "106 1 0 200 1310\n108 0 0 200 1310\n"
                               "112 1 0 200 1470\n114 0 0 200 1470\n"
                               "118 1 0 540 1700\n120 0 0 540 1700\n"));
    ASSERT_EQ(set.code, 0) << set.err;
    const lc::Comforts saved = lc::Comforts::load(data);
    EXPECT_FALSE(saved.tapToggle);
    EXPECT_TRUE(saved.reducedMotion);
    EXPECT_TRUE(saved.rubyShapes);
    // The settings record itself keeps its own stream.
    EXPECT_EQ(lc::Savesystem::LoadDatasettings(), lc::Datasettings{});

    // The next launch plays with them: its run file says which comforts were in force.
    const Ran next = game("--headless --scene Volcano --frames 5 --log-level off --data-dir " + data +
                          " --record " + path("next.run"));
    ASSERT_EQ(next.code, 0) << next.err;
    std::string error;
    auto run = app::RunFile::load(path("next.run"), error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->comforts, saved);
}

} // namespace

namespace {

TEST_F(Replays, AWatchedRunPausesSpeedsUpAndSkipsTheTimeSpentOnThePausePanel) {
    // The pause button at frame 60, Resume 300 frames later: five seconds on the pause panel.
    const std::string input = script("paused.txt", "1 0 0\n60 1 0 970 100\n62 0 0\n362 1 0 540 860\n364 0 0\n"
                                                   "420 1 0\n470 0 0\n");
    const Ran rec = game("--headless --scene Volcano --frames 600 --log-level off --data-dir " + path("a") +
                         " --input " + input + " --record " + path("paused.run"));
    ASSERT_EQ(rec.code, 0) << rec.err;
    std::string error;
    auto run = app::RunFile::load(path("paused.run"), error);
    ASSERT_TRUE(run) << error;
    {
        app::ReplaySession look(*run, LC_CONTENT_DIR, false);
        while (look.frame() < 200 && look.step()) {
        }
        ASSERT_EQ(look.engine().time().timeScale(), 0.0f) << "the recorded run was on its pause panel";
    }
    app::ReplaySession watch(*run, LC_CONTENT_DIR, true);
    EXPECT_EQ(watch.bannerText(), "Watch 1\xC3\x97");
    // Paused: nothing moves.
    watch.setSpeed(0);
    EXPECT_TRUE(watch.play());
    EXPECT_EQ(watch.frame(), 0);
    EXPECT_EQ(watch.bannerText(), "Watch: paused");
    // Four times as fast, then twice.
    watch.setSpeed(4);
    ASSERT_TRUE(watch.play());
    EXPECT_EQ(watch.frame(), 4);
    watch.setSpeed(2);
    ASSERT_TRUE(watch.play());
    EXPECT_EQ(watch.frame(), 6);
    // At 1x, the five seconds on the pause panel take no shown frames at all.
    watch.setSpeed(1);
    int shown = 0;
    bool sawMenu = false;
    while (watch.play()) {
        ++shown;
        sawMenu = sawMenu || watch.onMenu();
    }
    EXPECT_FALSE(sawMenu) << "no shown frame is on the pause panel";
    EXPECT_LT(shown + 6, run->frames - 250) << "the pause panel's frames were skipped";
    EXPECT_GT(shown, 150) << "the climb itself is shown";
}

} // namespace
