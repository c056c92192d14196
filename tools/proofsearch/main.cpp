// proofsearch [--content DIR] [--seed N] [--rounds N] [--tries N] [--frames N] STAGE...
// Searches a hold pattern that climbs each stage template, mirrored and not, and writes it to
// content/proofs/<STAGE>.txt; exits 1 when some stage found no climb.

#include "engine/resources.h"
#include "proofsearch/search.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#ifndef LC_CONTENT_DIR
#define LC_CONTENT_DIR "content"
#endif
#ifndef LC_ASSETS_DIR
#define LC_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    std::filesystem::path content = LC_CONTENT_DIR;
    proof::SearchConfig config;
    std::vector<std::string> stages;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "proofsearch: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--content")
            content = value();
        else if (a == "--seed")
            config.seed = std::stoull(value());
        else if (a == "--rounds")
            config.rounds = std::stoi(value());
        else if (a == "--tries")
            config.tries = std::stoi(value());
        else if (a == "--frames")
            config.maxFrames = std::stoll(value());
        else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "usage: proofsearch [--content DIR] [--seed N] [--rounds N] [--tries N] "
                                 "[--frames N] STAGE...\n");
            return 2;
        } else
            stages.push_back(a);
    }
    engine::Resources::setRoot(LC_ASSETS_DIR);
    proof::useScratchSaves();
    int failed = 0;
    for (const auto& stage : stages) {
        proof::TrialSetup setup{content, stage, false};
        const proof::Found f = proof::search(setup, config);
        std::printf("%s: %s after %lld frames (score %.3f, %zu changes)\n", stage.c_str(),
                    f.climbed ? "climbed" : "NOT climbed", f.frames, f.score, f.changes.size());
        if (!f.climbed) {
            ++failed;
            continue;
        }
        const auto file = proof::proofFile(content, stage);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << proof::scriptText(stage, f.changes, f.frames);
        std::printf("  wrote %s\n", file.string().c_str());
    }
    return failed ? 1 : 0;
}
