#include "server/sqlite_db.h"

#include <chrono>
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
    SqliteConnection(const std::filesystem::path& file, std::mutex& writer, bool checkpointsApart)
        : writer_(writer) {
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
        if (checkpointsApart) query("PRAGMA wal_autocheckpoint=0");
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

SqliteDatabase::~SqliteDatabase() {
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    stopCheckpoints_.notify_all();
    if (checkpointer_.joinable()) checkpointer_.join();
}

std::unique_ptr<Connection> SqliteDatabase::connect() {
    {
        std::lock_guard lock(checkpointMutex_);
        if (!checkpointer_.joinable()) checkpointer_ = std::thread([this] { checkpoints(); });
    }
    return std::make_unique<SqliteConnection>(file_, writer_, true);
}

bool SqliteDatabase::runGroupedWrite(const std::function<void(Connection&)>& work) {
    Job job{&work, nullptr};
    std::unique_lock lock(jobsMutex_);
    queued_.push_back(&job);
    while (!job.done) {
        if (!leading_)
            lead(lock);
        else
            jobsDone_.wait(lock);
    }
    if (job.failure) std::rethrow_exception(job.failure);
    return true;
}

void SqliteDatabase::lead(std::unique_lock<std::mutex>& lock) {
    // One batch, the leader's own write in it; then a waiting writer leads the next, so no
    // request stays behind to serve the others.
    leading_ = true;
    {
        std::vector<Job*> batch;
        batch.swap(queued_);
        lock.unlock();
        std::exception_ptr batchFailure;
        try {
            if (!writerConnection_) writerConnection_ = connect();
            Connection& c = *writerConnection_;
            c.begin(true);
            for (Job* j : batch) {
                // Each write stands alone: one that fails is undone to its savepoint, the others stay.
                c.query("SAVEPOINT one_write");
                try {
                    (*j->work)(c);
                    c.query("RELEASE one_write");
                } catch (...) {
                    j->failure = std::current_exception();
                    c.query("ROLLBACK TO one_write");
                    c.query("RELEASE one_write");
                }
            }
            c.commit();
        } catch (...) {
            batchFailure = std::current_exception();
            if (writerConnection_) {
                try {
                    writerConnection_->rollback();
                } catch (...) {
                    writerConnection_.reset();
                }
            }
        }
        lock.lock();
        for (Job* j : batch) {
            if (batchFailure) j->failure = batchFailure; // nothing of the batch was committed
            j->done = true;
        }
        jobsDone_.notify_all();
    }
    leading_ = false;
}

void SqliteDatabase::checkpoints() {
    std::unique_ptr<SqliteConnection> c;
    std::unique_lock lock(checkpointMutex_);
    while (!stopCheckpoints_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stopping_; })) {
        lock.unlock();
        try {
            if (!c) c = std::make_unique<SqliteConnection>(file_, writer_, true);
            // PASSIVE copies what no reader still needs and never holds up a writer.
            c->query("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const DbError&) {
            c.reset(); // tried again at the next turn
        }
        lock.lock();
    }
}

} // namespace server
