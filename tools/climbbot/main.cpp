// climbbot --scene NAME --seeds LIST [--frames N] [--content-dir DIR] [--report FILE]
// Plays a scene headless with a bot that holds or lets go like a player, once a seed, and prints
// per seed (its first run) the height, stages, coins, world shifts, deaths over all the frames and
// where the first run ended; then the sums and medians. --report writes the difficulty report.

#include "climbbot/report.h"
#include "climbbot/run.h"
#include "climbbot/seeds.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#ifndef LC_CONTENT_DIR
#define LC_CONTENT_DIR "content"
#endif
#ifndef LC_ASSETS_DIR
#define LC_ASSETS_DIR "assets"
#endif

namespace {
int usage() {
    std::fprintf(stderr, "usage: climbbot --scene NAME --seeds LIST [--frames N] [--content-dir DIR] "
                         "[--report FILE] [--trace FRAMES]\n"
                         "  LIST: 7, 1-20 or 1-5,9; N: frames per seed at 60 a second (default 36000)\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    climbbot::PlayConfig config;
    config.contentDir = LC_CONTENT_DIR;
    config.assetsDir = LC_ASSETS_DIR;
    std::string seedText, reportFile, command = "climbbot";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        if (a == "--scene")
            config.scene = v;
        else if (a == "--seeds")
            seedText = v;
        else if (a == "--frames") {
            char* end = nullptr;
            config.frames = std::strtoll(v.c_str(), &end, 10);
            if (*end || config.frames <= 0) return usage();
        } else if (a == "--content-dir")
            config.contentDir = v;
        else if (a == "--trace")
            config.trace = std::atoll(v.c_str());
        else if (a == "--report")
            reportFile = v;
        else
            return usage();
        if (a != "--content-dir" && a != "--trace") command += " " + a + " " + v;
    }
    const auto seeds = climbbot::parseSeeds(seedText);
    if (!seeds) return usage();

    std::vector<climbbot::SeedOutcome> outcomes;
    std::map<std::string, std::vector<int>> groups;
    for (std::uint64_t seed : *seeds) {
        climbbot::Session s(config, seed);
        for (long long f = 0; f < config.frames; ++f)
            s.step();
        outcomes.push_back(s.finish());
        groups = s.groups();
    }
    std::fputs(climbbot::seedTable(outcomes).c_str(), stdout);
    if (!reportFile.empty()) {
        std::string old;
        if (std::ifstream in(reportFile); in) {
            std::stringstream ss;
            ss << in.rdbuf();
            old = ss.str();
        }
        std::ofstream out(reportFile);
        out << climbbot::difficultyReport(outcomes, groups, command, climbbot::notesOf(old));
        if (!out) {
            std::fprintf(stderr, "climbbot: cannot write %s\n", reportFile.c_str());
            return 1;
        }
    }
    return 0;
}
