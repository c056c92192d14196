// What proving a run costs: a ten-minute Volcano climb is recorded headless as the game records
// one (a finger pressed every two seconds, drifting a pixel every other frame while it is down,
// alternately where the revive offer's "No thanks" and the game over's Replay lie, so a dead run
// goes on), then verified by replaying it.
// Goals: under 1 s of CPU per 10 minutes of play; the run file of the ten minutes under 64 KB.
// Counters: cpu_s_per_play_minute, verifications_per_s_core (of the ten-minute run), file_kb, and
// file_kb_still for the same climb with a finger that does not drift.
// The server's path: the same climbs (ten minutes, and the first one) proven as a posted score is,
// by the game run as a process of its own with its limits; the counters count the child's CPU time
// and the process start with it.

#include "app/game.h"
#include "app/headless.h"
#include "app/input_script.h"
#include "app/run_desk.h"
#include "app/services_setup.h"
#include "app/verify.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "server/run_check.h"
#include "state/comforts.h"
#include "state/savesystem.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 60;
constexpr long long kTenMinutes = 10LL * 60 * kFramesPerSecond;

// The finger: down for half a second every two seconds; `drift` moves it a pixel every other frame
// while it is down.
std::string fingerScript(bool drift, long long frames) {
    std::string s = "1 0 0\n";
    for (long long start = 60, n = 0; start + 40 < frames; start += 2 * kFramesPerSecond, ++n) {
        // "No thanks" on the revive offer, then Replay on the game-over screen, in canvas units.
        const int x = 540, y = n % 2 ? 960 : 1520;
        for (int f = 0; f < kFramesPerSecond / 2; f += drift ? 2 : kFramesPerSecond)
            s += std::to_string(start + f) + " 1 0 " + std::to_string(x + (drift ? f / 2 % 5 : 0)) + " " +
                 std::to_string(y) + "\n";
        s += std::to_string(start + kFramesPerSecond / 2) + " 0 0\n";
    }
    return s;
}

// Records the climb as `lavaclimb --headless --scene Volcano --record` does; the file's path.
fs::path record(const fs::path& dir, bool drift, long long frames = kTenMinutes) {
    app::Options o;
    o.headless = true;
    o.scene = "Volcano";
    o.seed = 11;
    o.frames = frames;
    o.dataDir = (dir / (drift ? "data-drift" : "data-still")).string();
    o.cloudDir = (dir / "cloud").string();
    o.record = (dir / (drift ? "drift.run" : "still.run")).string();
    std::string error;
    auto script = app::InputScript::parse(fingerScript(drift, frames), "finger", error);
    app::PlatformSetup platform(o);
    fs::create_directories(o.dataDir);
    lc::Savesystem::setDirectory(o.dataDir);
    lc::Comforts comforts = lc::Comforts::load(o.dataDir);
    app::RunDesk desk(o, o.dataDir, LC_CONTENT_DIR, comforts);
    engine::Registry registry;
    app::registerAll(registry, platform.context());
    engine::EngineConfig config;
    config.contentDir = LC_CONTENT_DIR;
    config.seed = o.seed;
    engine::Engine engine(registry, config);
    platform.attach(engine);
    engine.services().provide<platform::Services>(platform.services());
    engine.services().provide<lc::Comforts>(comforts);
    desk.attach(engine);
    engine.openScene(o.scene);
    engine.input().screen = {static_cast<float>(o.width), static_cast<float>(o.height)};
    app::runHeadless(engine, frames, script, &platform.services(), nullptr, &desk);
    bool failed = false;
    desk.finish(engine, failed);
    return o.record;
}

double cpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void BM_VerifyTenMinuteClimb(benchmark::State& state) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("lc-bench-verify-" + std::to_string(rd()));
    fs::create_directories(dir);
    const fs::path drift = record(dir, true), still = record(dir, false);
    double cpu = 0.0;
    int verified = 0;
    std::string line;
    for (auto _ : state) {
        const double from = cpuSeconds();
        const app::Verdict v = app::verifyRun(drift, LC_CONTENT_DIR);
        cpu += cpuSeconds() - from;
        if (!v.proven) {
            state.SkipWithError(("the recorded climb is refused: " + v.line).c_str());
            break;
        }
        line = v.line;
        ++verified;
    }
    if (verified > 0) {
        const double perRun = cpu / verified;
        state.counters["cpu_s_per_play_minute"] = perRun / 10.0;
        state.counters["verifications_per_s_core"] = 1.0 / perRun;
        state.counters["file_kb"] = static_cast<double>(fs::file_size(drift)) / 1024.0;
        state.counters["file_kb_still"] = static_cast<double>(fs::file_size(still)) / 1024.0;
        state.SetLabel(line);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_VerifyTenMinuteClimb)->Unit(benchmark::kMillisecond)->Iterations(3);

double childCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The posted form: the account it is posted for and a wall time, the checksum made again.
std::string posted(const fs::path& file, long long frames) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto run = app::RunFile::parse(text.str(), error);
    if (!run) return {};
    run->account = "0123456789abcdef";
    run->wallMs = frames * 1000 / kFramesPerSecond;
    return run->encode();
}

void BM_VerifyAsTheServerDoes(benchmark::State& state) {
    const long long frames = state.range(0);
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("lc-bench-verify-" + std::to_string(rd()));
    fs::create_directories(dir);
    const std::string run = posted(record(dir, true, frames), frames);
    server::RunCheck check({LC_GAME_BINARY, {LC_CONTENT_DIR}, 20, 30, 1ull << 30, 1});
    double cpu = 0.0;
    int verified = 0;
    for (auto _ : state) {
        const double from = childCpuSeconds();
        const server::RunProof p = check.check(run);
        cpu += childCpuSeconds() - from;
        if (!p.proven) {
            state.SkipWithError(("the recorded climb is refused: " + p.reason).c_str());
            break;
        }
        ++verified;
    }
    if (verified > 0) {
        const double perRun = cpu / verified;
        state.counters["cpu_s_per_play_minute"] =
            perRun / (static_cast<double>(frames) / (60.0 * kFramesPerSecond));
        state.counters["verifications_per_s_core"] = 1.0 / perRun;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_VerifyAsTheServerDoes)
    ->Arg(kTenMinutes)
    ->Arg(60 * kFramesPerSecond)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
