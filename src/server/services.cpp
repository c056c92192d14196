#include "server/services.h"

#include "server/schema.h"
#include "server/writes.h"

namespace server {

Services::Services(Database& database, std::size_t connections, UnixClock clockIn, RunCheck* runCheck)
    : pool(database, connections), clock(std::move(clockIn)), accounts(pool, clock), slots(pool, clock),
      boards(pool, clock, runCheck), achievements(pool, clock) {
    schemaVersion = migrate(pool);
    boards.load();
}

void Services::housekeeping() {
    accounts.forgetExpired();
    transact(pool, true, [&](Connection& c) {
        c.query("DELETE FROM idempotency WHERE created_ms <= $1", {clock() - kIdempotencyKeepMs});
    });
}

} // namespace server
