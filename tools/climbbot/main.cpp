// climbbot --scene NAME --seeds LIST [--frames N] [--player | --reaction S [--jitter S]]
//          [--content-dir DIR] [--report FILE] [--trace FRAMES]
// Plays a scene headless with a bot that holds or lets go like a player, once a seed, and prints
// per seed (its first run) the height, stages, coins, world shifts, deaths over all the frames and
// where the first run ended; then the sums and medians. --report writes the difficulty report.
// --player gives the bot a player's reaction time (--reaction and --jitter set it by hand); without
// either it presses in the very frame it decides.

#include "climbbot/report.h"
#include "climbbot/run.h"
#include "climbbot/seeds.h"
#include "climbbot/windows_command.h"
#include "core/file_replace.h"
#include "core/regular_file.h"
#include "engine/load_error.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#ifndef LC_CONTENT_DIR
#define LC_CONTENT_DIR "content"
#endif
#ifndef LC_ASSETS_DIR
#define LC_ASSETS_DIR "assets"
#endif

namespace {
int usage() {
    std::fprintf(stderr,
                 "usage: climbbot --scene NAME --seeds LIST [--frames N] [--player | --reaction S "
                 "[--jitter S]] [--content-dir DIR] [--report FILE] [--trace FRAMES]\n"
                 "  LIST: 7, 1-20 or 1-5,9; N: frames per seed at 60 a second (default 36000)\n"
                 "  --player: a person's hands (reactions of 0.19 s + a normal sd 0.025 s + a tail of\n"
                 "            mean 0.045 s, taps of 0.1 s);\n"
                 "  --reaction S: seconds from a decision to the key (0: the exact bot, the default)\n");
    return 2;
}

// "s10,stages/s55": template names, "stages/" added where missing; none when a part is empty.
std::vector<std::string> stageList(const std::string& v) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= v.size()) {
        const size_t comma = std::min(v.find(',', at), v.size());
        std::string name = v.substr(at, comma - at);
        if (name.empty()) return {};
        if (name.rfind("stages/", 0) != 0) name = "stages/" + name;
        out.push_back(name);
        at = comma + 1;
    }
    return out;
}

// Seconds from 0 to 2, or none.
std::optional<float> seconds(const std::string& v) {
    char* end = nullptr;
    const float s = std::strtof(v.c_str(), &end);
    if (v.empty() || *end || !(s >= 0.0f && s <= 2.0f)) return std::nullopt;
    return s;
}
int play(int argc, char** argv) {
    climbbot::PlayConfig config;
    config.contentDir = LC_CONTENT_DIR;
    config.assetsDir = LC_ASSETS_DIR;
    std::string seedText, reportFile, command = "climbbot";
    bool player = false, byHand = false, windows = false;
    climbbot::WindowsConfig measure;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--player" || a == "--windows") {
            (a == "--player" ? player : windows) = true;
            command += " " + a;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        if (a == "--reaction" || a == "--jitter") {
            const auto t = seconds(v);
            if (!t) return usage();
            (a == "--reaction" ? config.reaction.base : config.reaction.jitter) = *t;
            byHand = true;
        } else if (a == "--scene")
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
        else if (a == "--stages") {
            measure.only = stageList(v);
            if (measure.only.empty()) return usage();
        } else if (a == "--jobs") {
            char* end = nullptr;
            measure.jobs = static_cast<int>(std::strtol(v.c_str(), &end, 10));
            if (*end || measure.jobs < 1 || measure.jobs > 64) return usage();
        } else
            return usage();
        if (a != "--content-dir" && a != "--trace" && a != "--jobs") command += " " + a + " " + v;
    }
    if (windows) {
        // Timing windows are the exact bot's, over stages placed alone: no seeds, no hands.
        if (player || byHand || !seedText.empty()) return usage();
        measure.play = config;
        measure.report = reportFile;
        measure.command = command;
        return climbbot::measureWindows(measure);
    }
    if (!measure.only.empty()) return usage();
    const auto seeds = climbbot::parseSeeds(seedText);
    if (!seeds || (player && byHand)) return usage();
    if (player) config.reaction = climbbot::Reaction::player();
    if (byHand && config.reaction.on()) config.reaction.tap = climbbot::Reaction::player().tap;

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
        // The report before this run, whose notes are made anew from this run's figures.
        std::string old = core::readRegularFile(reportFile, 16u << 20).bytes;
        const std::string report =
            climbbot::difficultyReport(outcomes, groups, command, config.reaction, old);
        if (std::string error; !core::replaceFile(reportFile, report, error)) {
            std::fprintf(stderr, "climbbot: cannot write %s: %s\n", reportFile.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Content the game refuses ends the bot the way it ends the game: one line, exit 2.
    try {
        return play(argc, argv);
    } catch (const engine::LoadError& e) {
        std::fprintf(stderr, "climbbot: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "climbbot: %s\n", e.what());
    }
    return 2;
}
