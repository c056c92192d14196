#include "bench_client.h"
#include "runs.h"
#include "server/postgres_db.h"
#include "server/schema.h"
#include "server/secrets.h"
#include "server/sqlite_db.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

namespace servicesload {

namespace {
std::int64_t sampledAccount(std::int64_t players, int sampled, int k) {
    return 1 + static_cast<std::int64_t>(k) * (players / sampled);
}
} // namespace

void seedBoard(const std::string& dataFile, const std::string& postgres, std::int64_t players, int sampled) {
    std::unique_ptr<server::Database> db;
    if (!postgres.empty())
        db = std::make_unique<server::PostgresDatabase>(postgres);
    else
        db = std::make_unique<server::SqliteDatabase>(dataFile);
    server::Pool pool(*db, 1);
    server::migrate(pool);
    bool pg = db->dialect() == server::Dialect::Postgres;
    // The rows are made by the database itself: a million round trips would take longer than the run.
    std::string series = pg ? "generate_series(1, $1::bigint) AS s(g)" : "s";
    std::string with =
        pg ? "" : "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < $1) ";
    std::string hex = pg ? "lpad(to_hex(g), 16, '0')" : "printf('%016x', g)";
    server::transact(pool, true, [&](server::Connection& c) {
        c.query(with + "INSERT INTO accounts (id, name, created_ms) SELECT " + hex +
                    ", 'Bench ' || g, 0 FROM " + series,
                {players});
        // Heights of a crowd: most low, a few high, many ties.
        c.query(with +
                    "INSERT INTO scores (board, account_id, score, posted_ms) SELECT "
                    "'lavaclimb.leaderboard.normal', " +
                    hex + ", (g * 7919) % 100000 * ((g * 31) % 7 + 1) / 7, g FROM " + series,
                {players});
        for (int k = 0; k < sampled; ++k) {
            auto n = sampledAccount(players, sampled, k);
            c.query("INSERT INTO devices (account_id, secret_hash, created_ms) VALUES ($1, $2, 0)",
                    {benchAccountId(n), server::secrets::sha256Hex(benchSecret(n))});
        }
    });
    if (pg) server::transact(pool, false, [&](server::Connection& c) { c.query("ANALYZE"); });
}

double runBoard(const std::string& url, std::int64_t players, int sampled, int clients, int requests) {
    Latencies top, rank;
    std::mutex merge;
    std::vector<std::thread> threads;
    std::atomic<int> next{0};
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            BenchClient client(url);
            Latencies myTop, myRank;
            std::mt19937 rng(static_cast<unsigned>(c) + 11);
            while (next++ < requests) {
                auto n = sampledAccount(players, sampled, static_cast<int>(rng() % sampled));
                client.signInAs(benchAccountId(n), benchSecret(n));
                bool wantTop = rng() % 2 == 0;
                auto t0 = std::chrono::steady_clock::now();
                auto a = wantTop ? client.get("/v1/leaderboards/lavaclimb.leaderboard.normal/top?limit=10")
                                 : client.get("/v1/leaderboards/lavaclimb.leaderboard.normal/me?around=2");
                double ms = millisSince(t0);
                auto& into = wantTop ? myTop : myRank;
                if (a.status == 200 && (wantTop || a.body["rank"].is_number()))
                    into.add(ms);
                else
                    ++into.errors;
            }
            std::lock_guard lock(merge);
            top.merge(myTop);
            rank.merge(myRank);
        });
    }
    for (auto& t : threads)
        t.join();
    double worst = 0;
    for (auto [name, l] : {std::pair{"top ten", &top}, {"rank", &rank}}) {
        std::printf("%-8s on %lld scores: %zu requests, p50 %.2f ms, p99 %.2f ms, errors %lld\n", name,
                    static_cast<long long>(players), l->ms.size(), l->percentile(50), l->percentile(99),
                    static_cast<long long>(l->errors));
        worst = std::max(worst, l->percentile(99));
    }
    return worst;
}

} // namespace servicesload
