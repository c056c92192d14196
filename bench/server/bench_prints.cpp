// What telling a copied run costs the server: a board of N players (SQLite), each with one kept
// ten-minute climb of 300 holds timed as a player times them (a press every one to three seconds,
// held a twelfth of a second to a second), and a posted run looked up among them: a climb of its
// own (no copy) and another account's run resealed (a copy found). Also the cost of filing a kept
// run's print.
// Counters: lookup_ms (a post's lookup), keep_ms (filing one print), marks_per_run, seed_s (filing
// the board's prints, as the upgrade of a store with N kept runs does).

#include "server/db.h"
#include "server/print_store.h"
#include "server/schema.h"
#include "server/sqlite_db.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
constexpr const char* kBoard = "lavaclimb.leaderboard.normal";
constexpr std::int64_t kTenMinutes = 10 * 60 * 60;

server::RunPrint climb(std::mt19937_64& random) {
    server::RunPrint p;
    p.scene = "Volcano";
    p.frames = kTenMinutes;
    std::uniform_int_distribution<std::int64_t> gap(60, 180), hold(5, 60);
    for (std::int64_t at = gap(random); at < kTenMinutes - 120 && p.holds.size() < 300; at += gap(random)) {
        const std::int64_t length = hold(random);
        p.holds.push_back({at, length});
        at += length;
    }
    return p;
}

std::string account(std::size_t i) {
    char id[20];
    std::snprintf(id, sizeof id, "%016zx", i);
    return id;
}

struct Board {
    explicit Board(std::size_t players) {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("lc-bench-prints-" + std::to_string(rd()));
        fs::create_directories(dir);
        db = std::make_unique<server::SqliteDatabase>(dir / "services.db");
        pool = std::make_unique<server::Pool>(*db, 2);
        server::migrate(*pool);
        const auto from = std::chrono::steady_clock::now();
        std::mt19937_64 random(7);
        for (std::size_t first = 0; first < players; first += 500)
            server::transact(*pool, true, [&](server::Connection& c) {
                for (std::size_t i = first; i < std::min(players, first + 500); ++i) {
                    c.query("INSERT INTO accounts (id, name, created_ms) VALUES ($1, 'p', 0)", {account(i)});
                    const server::RunPrint p = climb(random);
                    server::prints::keep(c, kBoard, account(i), 1, p);
                    if (i == players / 2) copied = p;
                }
            });
        own = climb(random);
        seedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    }
    ~Board() {
        pool.reset();
        db.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<server::SqliteDatabase> db;
    std::unique_ptr<server::Pool> pool;
    server::RunPrint copied, own;
    double seedSeconds = 0; // filing every player's print, as the upgrade of a store does
};

double msSince(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

void BM_CopyLookup(benchmark::State& state) {
    Board board(static_cast<std::size_t>(state.range(0)));
    const bool copy = state.range(1) != 0;
    const server::RunPrint& posted = copy ? board.copied : board.own;
    double ms = 0;
    int looked = 0;
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        auto found = server::transact(*board.pool, false, [&](server::Connection& c) {
            return server::prints::copiedFrom(c, kBoard, "ffffffffffffffff", posted);
        });
        ms += msSince(from);
        ++looked;
        if (found.has_value() != copy) {
            state.SkipWithError(copy ? "the copy was not found" : "a climb of its own was taken for a copy");
            break;
        }
    }
    state.counters["lookup_ms"] = ms / looked;
    state.counters["marks_per_run"] = static_cast<double>(posted.marks().size());
    state.counters["seed_s"] = board.seedSeconds;
    state.SetLabel(copy ? "a copy" : "a climb of its own");
}
BENCHMARK(BM_CopyLookup)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

void BM_KeepPrint(benchmark::State& state) {
    Board board(1000);
    std::mt19937_64 random(11);
    std::size_t next = 1000;
    double ms = 0;
    int kept = 0;
    for (auto _ : state) {
        const server::RunPrint p = climb(random);
        const auto from = std::chrono::steady_clock::now();
        server::transact(*board.pool, true, [&](server::Connection& c) {
            c.query("INSERT INTO accounts (id, name, created_ms) VALUES ($1, 'p', 0)", {account(next)});
            server::prints::keep(c, kBoard, account(next), 1, p);
        });
        ms += msSince(from);
        ++kept;
        ++next;
    }
    state.counters["keep_ms"] = ms / kept;
}
BENCHMARK(BM_KeepPrint)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

BENCHMARK_MAIN();
