#pragma once
// A write of one account in one transaction, answered once: with an idempotency key, the first
// answer is kept beside the write itself and a repeat within a day gets that answer again.

#include "server/api_error.h"
#include "server/db.h"

namespace server {

inline constexpr std::int64_t kIdempotencyKeepMs = 24LL * 3600 * 1000;

// `effect` runs inside the transaction and returns the answer to keep; it may run more than once
// when two transactions meet, so it keeps no state outside its own answer.
Reply writeOnce(Pool& pool, const UnixClock& clock, const std::string& accountId, const std::string& key,
                const std::function<Reply(Connection&)>& effect);

// " FOR UPDATE" on PostgreSQL, whose readers otherwise do not wait for a writer; SQLite's write
// transaction already holds the whole database.
inline const char* forUpdate(Dialect d) {
    return d == Dialect::Postgres ? " FOR UPDATE" : "";
}

} // namespace server
