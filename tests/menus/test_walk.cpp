// A player's walk through the hub, played by the game binary from an input script with pointer
// positions: open the shop, buy the tennis ball, wear it, open the settings, set the music to half,
// then read the saved files.

#include "state/savesystem.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {

struct Tap {
    int x, y; // canvas units from the top left
};

// Each tap: down for two frames, then up, then a pause.
std::string script(std::initializer_list<Tap> taps) {
    std::string out = "# the hub walk\n";
    int frame = 100; // after the hub's intro, whose tap catcher covers the screen for 1.5 s
    for (Tap t : taps) {
        out += std::to_string(frame) + " 1 0 " + std::to_string(t.x) + " " + std::to_string(t.y) + "\n";
        out += std::to_string(frame + 2) + " 0 0 " + std::to_string(t.x) + " " + std::to_string(t.y) + "\n";
        frame += 6;
    }
    return out;
}

TEST(HubWalk, BuysAndWearsABallAndTurnsTheMusicDownThenTheFilesSaySo) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("lc-test-walk-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    lc::Savesystem::setDirectory(dir.string());
    lc::Dataplayer record;
    record.tutocomplete = true;
    record.coins = 150;    // the tennis ball's price
    record.newed2 = false; // no news window over the walk
    lc::Savesystem::SaveDataplayer(record);
    lc::Savesystem::SaveDatasettings(lc::Datasettings{});

    const auto input = dir / "walk.txt";
    std::ofstream(input) << script({
        {210, 940},  // the hub's Shop button
        {785, 920},  // the tennis ball: buy
        {785, 920},  // again: wear it
        {160, 130},  // Back
        {150, 1260}, // the hub's Settings button
        {640, 390},  // the middle of the music slider
        {540, 1700}, // Back
    });
    const std::string cmd = std::string(LC_GAME_BINARY) +
                            " --headless --scene Accueil --frames 160 --data-dir " + dir.string() +
                            " --input " + input.string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

    const auto player = lc::Savesystem::LoadDataplayer();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->tennis);
    EXPECT_EQ(player->coins, 0);
    EXPECT_EQ(player->skinball, "tennis");
    const auto options = lc::Savesystem::LoadDatasettings();
    ASSERT_TRUE(options);
    EXPECT_NEAR(options->musicvolume, -6.02f, 0.1f);
    EXPECT_FLOAT_EQ(options->soundvolume, -8.0f);

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace
