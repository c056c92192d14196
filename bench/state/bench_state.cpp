// Speed of the save streams: encoding and decoding the player record, and a full save to disk
// (backup kept, temporary file flushed and renamed, directory flushed).

#include "core/log.h"
#include "state/record_stream.h"
#include "state/savesystem.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The record the reference timing uses too: every field away from its default, three rubies.
lc::Dataplayer typical() {
    lc::Dataplayer p;
    p.coins = 123456;
    p.record = -7;
    p.recordsurvival = 2147483647;
    p.tutocomplete = p.RubyCaverncomplete = true;
    p.rubis = lc::Rubyslots{"red", std::nullopt, "blue", std::nullopt, std::nullopt, "green"};
    p.newed2 = false;
    p.skinball = "tennis";
    p.skinflip = "fliptris";
    p.normal = p.flipnormal = false;
    p.tennis = p.basketball = p.eightball = p.rb = p.ballrainbow = true;
    p.flipruby = p.fliptris = p.fliprainbow = p.flipgradbluered = p.flipchromis = p.flipmile = true;
    return p;
}

void BM_EncodePlayer(benchmark::State& state) {
    const lc::Dataplayer p = typical();
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        lc::encode(p, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_EncodePlayer);

void BM_DecodePlayer(benchmark::State& state) {
    const auto bytes = lc::encode(typical());
    for (auto _ : state) {
        auto r = lc::decodeDataplayer(bytes);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DecodePlayer);

void BM_EncodeSettings(benchmark::State& state) {
    const lc::Datasettings s;
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        lc::encode(s, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_EncodeSettings);

void BM_DecodeSettings(benchmark::State& state) {
    const auto bytes = lc::encode(lc::Datasettings{});
    for (auto _ : state) {
        auto r = lc::decodeDatasettings(bytes);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DecodeSettings);

// A save as the game makes it: two records in turn, so every save also rewrites the backup.
void BM_AtomicSavePlayer(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lavaclimb-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    lc::Savesystem::setDirectory(pattern);
    lc::Dataplayer a = typical(), b = typical();
    b.coins += 1;
    bool flipSide = false;
    for (auto _ : state) {
        lc::Savesystem::SaveDataplayer(flipSide ? a : b);
        flipSide = !flipSide;
    }
    std::filesystem::remove_all(pattern);
    lc::Savesystem::setDirectory(".");
}
BENCHMARK(BM_AtomicSavePlayer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
