// proofsearch [--content DIR] [--seed N] [--rounds N] [--tries N] [--wait N] [--frames N] STAGE[@ENTRY]...
// Searches a hold pattern that climbs each stage template from each of its entries (or the one
// named), mirrored and not, and writes it to content/proofs/<STAGE>[@ENTRY].txt; exits 1 when some
// entry found no climb.
// --wait N: the longest wait between two changes tried, in frames (default 100; slow spinners need more).
//
// proofsearch --from X,Y STAGE: searches from the ball placed at (X, Y) of the unmirrored stage
// instead (a thruster further up, to see that it has a way on) and writes nothing.
//
// proofsearch --show STAGE[@ENTRY] [--mirrored] [--input FILE] [--frames N] [--shot FILE.png]
// Replays the entry's proof (or the script given) and prints how far it got; with --shot, writes a
// picture of the whole stage with the ball's path at the end.

#include "contentcheck/stage_entries.h"
#include "contentcheck/stage_set.h"
#include "engine/resources.h"
#include "proofsearch/overview.h"
#include "proofsearch/search.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#ifndef LC_CONTENT_DIR
#define LC_CONTENT_DIR "content"
#endif
#ifndef LC_ASSETS_DIR
#define LC_ASSETS_DIR "assets"
#endif

namespace {

struct Target {
    std::string stage;
    contentcheck::Entry entry;
};

// The entries an argument names: one ("s03@left"), or all of the stage's ("s03").
bool targetsOf(const std::filesystem::path& content, const std::string& arg, std::vector<Target>& out) {
    const bool named = arg.find('@') != std::string::npos;
    const contentcheck::ProofName p = contentcheck::parseProofName(arg);
    const auto codes = contentcheck::stageCodesOf(content / "templates", p.stage);
    if (!codes) {
        std::fprintf(stderr, "proofsearch: '%s' is not a stage template\n", p.stage.c_str());
        return false;
    }
    if (named) {
        const auto e = contentcheck::entryNamed(codes->xd, p.entry);
        if (!e) {
            std::fprintf(stderr, "proofsearch: '%s' has no %s entry\n", p.stage.c_str(), p.entry.c_str());
            return false;
        }
        out.push_back({p.stage, *e});
        return true;
    }
    for (const auto& e : contentcheck::entriesOf(codes->xd))
        out.push_back({p.stage, e});
    return true;
}

int show(const std::filesystem::path& content, const Target& t, bool mirrored, std::string input,
         long long frames, const std::string& shot) {
    const std::filesystem::path file =
        input.empty() ? proof::proofFile(content, t.stage, t.entry.name) : std::filesystem::path(input);
    std::string error;
    auto script = app::InputScript::load(file, error);
    if (!script) {
        std::fprintf(stderr, "proofsearch: %s\n", error.c_str());
        return 2;
    }
    if (frames <= 0) frames = proof::scriptFrames(file);
    proof::TrialSetup setup{content, t.stage, mirrored};
    setup.startX = t.entry.x;
    proof::Trial trial(setup);
    proof::keepWholePath(trial);
    for (long long f = 1; f <= frames && !trial.climbed() && !trial.dead(); ++f) {
        const app::InputChange in = script->at(f);
        trial.step(in.pointer != in.space);
    }
    std::printf("%s %s%s: %s at frame %lld, best %.3f of the way up%s\n", t.stage.c_str(),
                t.entry.name.c_str(), mirrored ? " mirrored" : "",
                trial.climbed() ? "climbed" : "not climbed", trial.frames(), trial.best(),
                trial.dead() ? ", the ball died" : "");
    if (!shot.empty() && !proof::writeOverview(trial, shot, error)) {
        std::fprintf(stderr, "proofsearch: %s\n", error.c_str());
        return 2;
    }
    return trial.climbed() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path content = LC_CONTENT_DIR;
    proof::SearchConfig config;
    std::vector<std::string> args;
    bool showing = false, mirrored = false;
    long long showFrames = 0;
    std::string input, shot;
    std::optional<core::Vec2> from;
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
        else if (a == "--wait")
            config.longestWait = std::stoi(value());
        else if (a == "--frames")
            showFrames = config.maxFrames = std::stoll(value());
        else if (a == "--show")
            showing = true;
        else if (a == "--mirrored")
            mirrored = true;
        else if (a == "--input")
            input = value();
        else if (a == "--shot")
            shot = value();
        else if (a == "--from") {
            const std::string v = value();
            const auto comma = v.find(',');
            if (comma == std::string::npos) {
                std::fprintf(stderr, "proofsearch: --from takes X,Y\n");
                return 2;
            }
            from = core::Vec2{std::stof(v.substr(0, comma)), std::stof(v.substr(comma + 1))};
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr,
                         "usage: proofsearch [--content DIR] [--seed N] [--rounds N] [--tries N] [--wait N] "
                         "[--frames N] "
                         "STAGE[@ENTRY]...\n"
                         "       proofsearch --show STAGE[@ENTRY] [--mirrored] [--input FILE] [--frames N] "
                         "[--shot FILE.png]\n");
            return 2;
        } else
            args.push_back(a);
    }
    engine::Resources::setRoot(LC_ASSETS_DIR);
    proof::useScratchSaves();

    std::vector<Target> targets;
    for (const auto& a : args)
        if (!targetsOf(content, a, targets)) return 2;
    if (showing) {
        if (targets.size() != 1) {
            std::fprintf(stderr, "proofsearch: --show takes one STAGE@ENTRY (or a stage with one entry)\n");
            return 2;
        }
        return show(content, targets.front(), mirrored, input, showFrames, shot);
    }

    if (from) {
        if (args.size() != 1) {
            std::fprintf(stderr, "proofsearch: --from takes one STAGE\n");
            return 2;
        }
        proof::TrialSetup setup{content, contentcheck::parseProofName(args.front()).stage, false};
        setup.startX = from->x;
        setup.startY = from->y;
        const proof::Found f = proof::search(setup, config);
        std::printf("%s from (%g, %g): %s after %lld frames (score %.3f, %zu changes)\n", setup.stage.c_str(),
                    from->x, from->y, f.climbed ? "climbed" : "NOT climbed", f.frames, f.score,
                    f.changes.size());
        return f.climbed ? 0 : 1;
    }

    int failed = 0;
    for (const auto& t : targets) {
        proof::TrialSetup setup{content, t.stage, false};
        setup.startX = t.entry.x;
        const proof::Found f = proof::search(setup, config);
        std::printf("%s %s: %s after %lld frames (score %.3f, %zu changes)\n", t.stage.c_str(),
                    t.entry.name.c_str(), f.climbed ? "climbed" : "NOT climbed", f.frames, f.score,
                    f.changes.size());
        if (!f.climbed) {
            ++failed;
            continue;
        }
        const auto file = proof::proofFile(content, t.stage, t.entry.name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << proof::scriptText(contentcheck::proofNameOf(t.stage, t.entry.name), f.changes,
                                                 f.frames);
        std::printf("  wrote %s\n", file.string().c_str());
    }
    return failed ? 1 : 0;
}
