// What proving a run costs: a ten-minute Volcano climb is recorded headless as the game records
// one (a finger pressed every two seconds, drifting a pixel every other frame while it is down,
// alternately where the revive offer's "No thanks" and the game over's Replay lie, so a dead run
// goes on), then verified by replaying it.
// Goals: under 1 s of CPU per 10 minutes of play; the run file of the ten minutes under 64 KB.
// Counters: cpu_s_per_play_minute, verifications_per_s_core (of the ten-minute run), file_kb, and
// file_kb_still for the same climb with a finger that does not drift.

#include "app/game.h"
#include "app/headless.h"
#include "app/input_script.h"
#include "app/run_desk.h"
#include "app/services_setup.h"
#include "app/verify.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "state/comforts.h"
#include "state/savesystem.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 60;
constexpr long long kFrames = 10LL * 60 * kFramesPerSecond;

// The finger: down for half a second every two seconds; `drift` moves it a pixel every other frame
// while it is down.
std::string fingerScript(bool drift) {
    std::string s = "1 0 0\n";
    for (long long start = 60, n = 0; start + 40 < kFrames; start += 2 * kFramesPerSecond, ++n) {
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
fs::path record(const fs::path& dir, bool drift) {
    app::Options o;
    o.headless = true;
    o.scene = "Volcano";
    o.seed = 11;
    o.frames = kFrames;
    o.dataDir = (dir / (drift ? "data-drift" : "data-still")).string();
    o.cloudDir = (dir / "cloud").string();
    o.record = (dir / (drift ? "drift.run" : "still.run")).string();
    std::string error;
    auto script = app::InputScript::parse(fingerScript(drift), "finger", error);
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
    app::runHeadless(engine, kFrames, script, &platform.services(), nullptr, &desk);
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

} // namespace

BENCHMARK_MAIN();
