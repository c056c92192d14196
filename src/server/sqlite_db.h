#pragma once
// The embedded store: one SQLite file in WAL mode, every commit synced to disk before it returns.

#include "server/db.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class SqliteDatabase : public Database {
public:
    // Creates the file (readable by its owner only) when it is missing.
    explicit SqliteDatabase(std::filesystem::path file);
    ~SqliteDatabase() override;

    Dialect dialect() const override { return Dialect::Sqlite; }
    std::unique_ptr<Connection> connect() override;
    std::string describe() const override { return "sqlite " + file_.string(); }
    bool runGroupedWrite(const std::function<void(Connection&)>& work) override;

private:
    std::filesystem::path file_;
    // SQLite lets one writer in at a time; writers queue here instead of sleeping in its busy loop.
    std::mutex writer_;
    // Group commit: a writer that finds no leader leads, running every write queued by then in
    // one transaction on the writer connection; the others wait for that commit or lead the next.
    struct Job {
        const std::function<void(Connection&)>* work;
        std::exception_ptr failure;
        bool done = false;
    };
    std::mutex jobsMutex_;
    std::condition_variable jobsDone_;
    std::vector<Job*> queued_;
    bool leading_ = false;
    std::unique_ptr<Connection> writerConnection_;
    void lead(std::unique_lock<std::mutex>& lock);

    // The log is copied back into the file by a thread of its own, twice a second, so that no
    // request waits for a checkpoint's sync.
    void checkpoints();
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable stopCheckpoints_;
    bool stopping_ = false;
};

} // namespace server
