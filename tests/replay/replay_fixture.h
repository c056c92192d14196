#pragma once
// The game binary run from a test: a scratch folder, input scripts in it, and the exit code and
// output of each launch.

#include "app/run_file.h"
#include "state/savesystem.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace lctest {

namespace fs = std::filesystem;

const std::string kGame = LC_GAME_BINARY;

struct Ran {
    int code = -1;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class GameRuns : public ::testing::Test {
protected:
    GameRuns() {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("lc-test-replay-" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    ~GameRuns() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Ran game(const std::string& args, const std::string& prefix = "") {
        const auto out = dir_ / "out.txt", err = dir_ / "err.txt";
        const std::string cmd =
            prefix + "'" + kGame + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
    }
    std::string script(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // A data folder of a player past the tutorial and the news window, who lands in the hub.
    std::string returningPlayer() const {
        const std::string data = path("data");
        lc::Savesystem::setDirectory(data);
        fs::create_directories(data);
        lc::Dataplayer player;
        player.tutocomplete = true;
        player.newed2 = false;
        lc::Savesystem::SaveDataplayer(player);
        return data;
    }
    static std::string lastLine(const std::string& s) {
        std::string line, last;
        std::istringstream in(s);
        while (std::getline(in, line))
            if (line.rfind("summary ", 0) == 0) last = line;
        return last;
    }
    // A climb that ends in the lava: thrusters fired twice, then nothing.
    static constexpr const char* kClimb = "1 0 0\n60 1 0\n100 0 0\n200 0 1\n260 0 0\n";

    // A run file's text with one part changed and its checksum made right again, as a forger would.
    static std::string resigned(const std::string& text, const std::string& from, const std::string& to) {
        std::string body = text.substr(0, text.rfind("check "));
        const auto at = body.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) body.replace(at, from.size(), to);
        char sum[20];
        std::snprintf(sum, sizeof sum, "%016llx",
                      static_cast<unsigned long long>(app::fnv1a(body.data(), body.size())));
        return body + "check " + sum + "\n";
    }

    fs::path dir_;
};

} // namespace lctest
