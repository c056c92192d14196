#pragma once
// The services' schema as a list of numbered steps; a database is brought up to the newest step
// at start, each step in its own transaction, and never taken back down.

#include "server/db.h"

#include <functional>

namespace server {

struct Migration {
    int version;
    std::vector<std::string> statements; // the same SQL on both databases
    // Work done after the statements, in the same transaction (rows made from the existing data).
    std::function<void(Connection&)> fill = {};
};

const std::vector<Migration>& migrations();

// Applies the steps the database lacks; returns the version it is at afterwards. Throws DbError,
// or std::runtime_error for a database newer than this server.
int migrate(Pool& pool);

} // namespace server
