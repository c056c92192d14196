#pragma once
// The game services over one database: accounts, slots, boards and achievements, their schema
// brought up to date and the boards' standings loaded.

#include "server/accounts.h"
#include "server/achievements.h"
#include "server/boards.h"
#include "server/slots.h"

namespace server {

struct Services {
    // Migrates the database and loads the boards; throws DbError or std::runtime_error.
    // Scores are proven by `runCheck` (none: taken as posted).
    Services(Database& database, std::size_t connections, UnixClock clock = systemUnixMs,
             RunCheck* runCheck = nullptr);

    Pool pool;
    UnixClock clock;
    Accounts accounts;
    Slots slots;
    Boards boards;
    Achievements achievements;
    int schemaVersion = 0;

    // Drops what has run out: pairing codes, answers kept for repeats.
    void housekeeping();
};

} // namespace server
