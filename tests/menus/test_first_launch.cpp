// A player's first launch, played by the game binary from an input script: an empty data folder
// boots into the tutorial, the tutorial's own climb proof climbs it, the end panel's button opens
// Volcano, a death there ends on the game-over screen whose Leave goes to the hub, and the next
// launch boots straight into the hub.

#include "state/savesystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The boot of an empty data folder opens the tutorial at the end of this frame (tested below), so
// the tutorial's proof, written for frames counted from the stage's first, is shifted by it.
constexpr int kBootFrames = 24;

struct TimedTap {
    int frame, x, y; // canvas units from the top left
};

fs::path tutorialProof() {
    return fs::path(LC_CONTENT_DIR) / "proofs" / "stages" / "tutorial.txt";
}

// The frame of the proof's last line: the tutorial is climbed by then.
int proofLength() {
    std::ifstream in(tutorialProof());
    std::string line;
    int last = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        int frame = 0;
        if (words >> frame) last = std::max(last, frame);
    }
    return last;
}

// The buttons the walk presses, in canvas points, and when: the tutorial's end panel once it is
// climbed, Volcano's revive offer once the lava has come (a run left alone lasts some 5 s), the
// game-over screen after it.
const int kClimbed = kBootFrames + proofLength();
const TimedTap kClimbTheVolcano{kClimbed + 10, 540, 1260};
const TimedTap kNoThanks{kClimbed + 700, 540, 1520};
const TimedTap kLeave{kClimbed + 760, 540, 1340};

class FirstLaunch : public ::testing::Test {
protected:
    FirstLaunch() {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("lc-test-first-" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    ~FirstLaunch() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs the game from the boot for some frames on a data folder; gives the summary line.
    std::string launch(const fs::path& data, int frames, const std::string& script = "") {
        std::string cmd = std::string(LC_GAME_BINARY) + " --headless --frames " + std::to_string(frames) +
                          " --data-dir " + data.string();
        if (!script.empty()) {
            std::ofstream(dir_ / "walk.txt") << script;
            cmd += " --input " + (dir_ / "walk.txt").string();
        }
        cmd += " > " + (dir_ / "out.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(dir_ / "out.txt");
        std::string line, last;
        while (std::getline(in, line))
            if (line.rfind("summary ", 0) == 0) last = line;
        return last;
    }
    static std::string sceneOf(const std::string& summary) {
        const auto at = summary.find("scene=");
        if (at == std::string::npos) return "";
        const auto from = at + 6, to = summary.find(" frames=", from);
        return summary.substr(from, to - from);
    }
    // The tutorial's climb proof moved to the frames of a first launch, then the walk's taps.
    static std::string walk() {
        std::ifstream proof(tutorialProof());
        std::ostringstream out;
        out << "# a first launch\n";
        std::string line;
        while (std::getline(proof, line)) {
            std::istringstream words(line.substr(0, line.find('#')));
            int frame = 0, pointer = 0, space = 0;
            if (words >> frame >> pointer >> space)
                out << frame + kBootFrames << ' ' << pointer << ' ' << space << '\n';
        }
        for (TimedTap t : {kClimbTheVolcano, kNoThanks, kLeave})
            out << t.frame << " 1 0 " << t.x << ' ' << t.y << '\n'
                << t.frame + 2 << " 0 0 " << t.x << ' ' << t.y << '\n';
        return out.str();
    }
    lc::Dataplayer stored(const fs::path& data) {
        lc::Savesystem::setDirectory(data.string());
        auto d = lc::Savesystem::LoadDataplayer();
        return d ? *d : lc::Dataplayer{};
    }

    fs::path dir_;
};

TEST_F(FirstLaunch, AnEmptyDataFolderBootsIntoTheTutorialThroughTheLoadingScreen) {
    EXPECT_EQ(sceneOf(launch(dir_ / "a", kBootFrames)), "Boot");
    EXPECT_EQ(sceneOf(launch(dir_ / "b", kBootFrames + 1)), "New tutorial");
    EXPECT_FALSE(stored(dir_ / "b").tutocomplete);
}

TEST_F(FirstLaunch, TheTutorialClimbedByItsProofLeadsToVolcanoThenADeathToTheHubAndTheNextLaunchToTheHub) {
    const fs::path data = dir_ / "player";
    const std::string script = walk();

    const std::string climbed = launch(data, kClimbTheVolcano.frame - 10, script);
    EXPECT_EQ(sceneOf(climbed), "New tutorial");
    EXPECT_NE(climbed.find("alive=1"), std::string::npos) << climbed;
    EXPECT_TRUE(stored(data).tutocomplete) << "the finish line saved it";

    fs::remove_all(data);
    EXPECT_EQ(sceneOf(launch(data, kClimbTheVolcano.frame + 40, script)), "Volcano");
    fs::remove_all(data);
    const std::string dead = launch(data, kNoThanks.frame - 10, script);
    EXPECT_EQ(sceneOf(dead), "Volcano");
    EXPECT_NE(dead.find("alive=0"), std::string::npos) << "the lava got the ball: " << dead;

    fs::remove_all(data);
    EXPECT_EQ(sceneOf(launch(data, kLeave.frame + 140, script)), "Accueil");
    EXPECT_TRUE(stored(data).tutocomplete);

    EXPECT_EQ(sceneOf(launch(data, 60)), "Accueil") << "the next launch skips the tutorial";
}

} // namespace
