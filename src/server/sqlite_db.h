#pragma once
// The embedded store: one SQLite file in WAL mode, every commit synced to disk before it returns.

#include "server/db.h"

#include <filesystem>
#include <mutex>

namespace server {

class SqliteDatabase : public Database {
public:
    // Creates the file (readable by its owner only) when it is missing.
    explicit SqliteDatabase(std::filesystem::path file);

    Dialect dialect() const override { return Dialect::Sqlite; }
    std::unique_ptr<Connection> connect() override;
    std::string describe() const override { return "sqlite " + file_.string(); }

private:
    std::filesystem::path file_;
    // SQLite lets one writer in at a time; writers queue here instead of sleeping in its busy loop.
    std::mutex writer_;
};

} // namespace server
