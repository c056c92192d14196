#include "server/schema.h"

#include "server/print_store.h"
#include "server/secrets.h"

#include <chrono>

namespace server {

namespace {

// The runs already kept get their prints, read from the runs themselves, a page at a time.
void printKeptRuns(Connection& c) {
    std::string board, account;
    for (;;) {
        auto rows = c.query("SELECT board, account_id, posted_ms, run FROM scores WHERE run IS NOT NULL AND "
                            "(board > $1 OR (board = $1 AND account_id > $2)) ORDER BY board, account_id "
                            "LIMIT 200",
                            {board, account});
        if (rows.empty()) return;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            board = rows.text(i, 0);
            account = rows.text(i, 1);
            auto bytes = secrets::base64Decode(rows.text(i, 3));
            auto print = bytes ? readPrint(*bytes) : std::nullopt;
            if (print) prints::keep(c, board, account, rows.integer(i, 2), *print);
        }
    }
}

} // namespace

const std::vector<Migration>& migrations() {
    static const std::vector<Migration> steps = {
        {1,
         {
             "CREATE TABLE accounts (id TEXT PRIMARY KEY, name TEXT NOT NULL, created_ms BIGINT NOT NULL)",
             // Only the SHA-256 of a device's secret is kept.
             "CREATE TABLE devices (account_id TEXT NOT NULL REFERENCES accounts(id), secret_hash TEXT NOT "
             "NULL, "
             "created_ms BIGINT NOT NULL, PRIMARY KEY (account_id, secret_hash))",
             "CREATE TABLE pairing_codes (code_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES "
             "accounts(id), expires_ms BIGINT NOT NULL, used INTEGER NOT NULL DEFAULT 0)",
             "CREATE TABLE slots (account_id TEXT NOT NULL REFERENCES accounts(id), name TEXT NOT NULL, "
             "version BIGINT NOT NULL, description TEXT NOT NULL, modified_ms BIGINT NOT NULL, "
             "play_time_ms BIGINT NOT NULL, data TEXT NOT NULL, PRIMARY KEY (account_id, name))",
             // One row per player and board: the player's best, with when it was first reached.
             "CREATE TABLE scores (board TEXT NOT NULL, account_id TEXT NOT NULL REFERENCES accounts(id), "
             "score BIGINT NOT NULL, posted_ms BIGINT NOT NULL, run TEXT, PRIMARY KEY (board, account_id))",
             "CREATE INDEX scores_by_rank ON scores (board, score DESC, posted_ms, account_id)",
             "CREATE TABLE achievements (account_id TEXT NOT NULL REFERENCES accounts(id), id TEXT NOT NULL, "
             "steps BIGINT NOT NULL DEFAULT 0, percent DOUBLE PRECISION NOT NULL DEFAULT 0, "
             "unlocked INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (account_id, id))",
             // A repeated write answers what the first one did.
             "CREATE TABLE idempotency (account_id TEXT NOT NULL, key TEXT NOT NULL, created_ms BIGINT NOT "
             "NULL, "
             "status INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (account_id, key))",
             "CREATE INDEX idempotency_by_age ON idempotency (created_ms)",
         }},
        {2,
         {
             // What the player did in each run a board has kept, so another account's copy is told.
             "CREATE TABLE run_prints (board TEXT NOT NULL, account_id TEXT NOT NULL REFERENCES "
             "accounts(id), "
             "posted_ms BIGINT NOT NULL, scene TEXT NOT NULL, frames BIGINT NOT NULL, holds TEXT NOT NULL, "
             "PRIMARY KEY (board, account_id, posted_ms))",
             // Each hold of those runs under its mark; the key is the index a posted run is looked up by.
             "CREATE TABLE run_marks (board TEXT NOT NULL, mark BIGINT NOT NULL, account_id TEXT NOT NULL "
             "REFERENCES accounts(id), PRIMARY KEY (board, mark, account_id))",
         },
         printKeptRuns},
    };
    return steps;
}

int migrate(Pool& pool) {
    transact(pool, true, [&](Connection& c) {
        c.query(
            "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_ms BIGINT "
            "NOT NULL)");
    });
    for (const auto& step : migrations()) {
        bool applied = transact(pool, true, [&](Connection& c) {
            // Two servers starting together on one PostgreSQL take turns here.
            if (pool.dialect() == Dialect::Postgres)
                c.query("LOCK TABLE schema_migrations IN EXCLUSIVE MODE");
            auto have =
                c.query("SELECT 1 FROM schema_migrations WHERE version = $1", {std::int64_t{step.version}});
            if (!have.empty()) return false;
            for (const auto& sql : step.statements)
                c.query(sql);
            if (step.fill) step.fill(c);
            auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
            c.query("INSERT INTO schema_migrations (version, applied_ms) VALUES ($1, $2)",
                    {std::int64_t{step.version}, std::int64_t{now}});
            return true;
        });
        (void)applied;
    }
    return transact(pool, false, [&](Connection& c) {
        auto rows = c.query("SELECT MAX(version) FROM schema_migrations");
        int version = rows.isNull(0, 0) ? 0 : static_cast<int>(rows.integer(0, 0));
        if (version > migrations().back().version)
            throw std::runtime_error("the database is at schema version " + std::to_string(version) +
                                     ", newer than this server (" +
                                     std::to_string(migrations().back().version) +
                                     "): run a newer lavaclimb-services");
        return version;
    });
}

} // namespace server
