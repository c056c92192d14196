#include "server/sqlite_db.h"

#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace server {

namespace {

DbError sqliteError(sqlite3* db, int rc, const std::string& what) {
    int primary = rc & 0xff;
    auto kind = DbError::Kind::Failed;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || rc == SQLITE_CONSTRAINT_PRIMARYKEY ||
        rc == SQLITE_CONSTRAINT_UNIQUE)
        kind = DbError::Kind::Retry;
    else if (primary == SQLITE_CANTOPEN)
        kind = DbError::Kind::Unavailable;
    return DbError(kind, what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

class SqliteConnection : public Connection {
public:
    SqliteConnection(const std::filesystem::path& file, std::mutex& writer) : writer_(writer) {
        int rc = sqlite3_open_v2(file.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            auto e = sqliteError(db_, rc, "cannot open " + file.string());
            sqlite3_close(db_);
            db_ = nullptr;
            throw e;
        }
        sqlite3_busy_timeout(db_, 5000);
        // WAL lets readers go on beside the writer; FULL syncs the log at every commit, so a
        // commit that returned survives a crash or a power cut.
        for (const char* pragma :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"})
            query(pragma);
    }

    ~SqliteConnection() override {
        for (auto& [sql, stmt] : statements_)
            sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    Rows query(const std::string& sql, const std::vector<Param>& params = {}) override {
        sqlite3_stmt* stmt = prepare(sql);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (std::size_t i = 0; i < params.size(); ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "$%zu", i + 1);
            int index = sqlite3_bind_parameter_index(stmt, name);
            if (index == 0) continue;
            const Param& p = params[i];
            int rc = SQLITE_OK;
            if (std::holds_alternative<std::nullptr_t>(p))
                rc = sqlite3_bind_null(stmt, index);
            else if (auto* n = std::get_if<std::int64_t>(&p))
                rc = sqlite3_bind_int64(stmt, index, *n);
            else if (auto* d = std::get_if<double>(&p))
                rc = sqlite3_bind_double(stmt, index, *d);
            else {
                const auto& s = std::get<std::string>(p);
                rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) throw sqliteError(db_, rc, "cannot bind a parameter");
        }
        Rows rows;
        int columns = sqlite3_column_count(stmt);
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                auto e = sqliteError(db_, sqlite3_extended_errcode(db_), "statement failed");
                sqlite3_reset(stmt);
                throw e;
            }
            auto& row = rows.values.emplace_back();
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.emplace_back();
                } else {
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row.emplace_back(std::string(text, sqlite3_column_bytes(stmt, c)));
                }
            }
        }
        sqlite3_reset(stmt);
        return rows;
    }

    void begin(bool write) override {
        if (write) {
            lock_ = std::unique_lock(writer_);
            try {
                query("BEGIN IMMEDIATE");
            } catch (...) {
                lock_ = {};
                throw;
            }
        } else {
            query("BEGIN");
        }
    }
    void commit() override {
        query("COMMIT");
        lock_ = {};
    }
    void rollback() override {
        lock_ = {};
        if (!sqlite3_get_autocommit(db_)) query("ROLLBACK");
    }
    bool usable() const override { return db_ != nullptr; }

private:
    sqlite3_stmt* prepare(const std::string& sql) {
        auto it = statements_.find(sql);
        if (it != statements_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                    &stmt, nullptr);
        if (rc != SQLITE_OK) throw sqliteError(db_, rc, "cannot prepare a statement");
        statements_.emplace(sql, stmt);
        return stmt;
    }

    sqlite3* db_ = nullptr;
    std::mutex& writer_;
    std::unique_lock<std::mutex> lock_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

} // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path file) : file_(std::move(file)) {
    // The file holds every account's data: made for its owner alone before SQLite opens it.
    int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw DbError(DbError::Kind::Unavailable, "cannot create " + file_.string());
    ::close(fd);
}

std::unique_ptr<Connection> SqliteDatabase::connect() {
    return std::make_unique<SqliteConnection>(file_, writer_);
}

} // namespace server
