#include "server/writes.h"

namespace server {

Reply writeOnce(Pool& pool, const UnixClock& clock, const std::string& accountId, const std::string& key,
                const std::function<Reply(Connection&)>& effect) {
    return transact(pool, true, [&](Connection& c) {
        std::int64_t now = clock();
        if (!key.empty()) {
            auto kept =
                c.query("SELECT status, body, created_ms FROM idempotency WHERE account_id = $1 AND key = $2",
                        {accountId, key});
            if (!kept.empty()) {
                if (kept.integer(0, 2) > now - kIdempotencyKeepMs) {
                    Reply r;
                    r.status = static_cast<int>(kept.integer(0, 0));
                    r.body = nlohmann::json::parse(kept.text(0, 1));
                    return r;
                }
                c.query("DELETE FROM idempotency WHERE account_id = $1 AND key = $2", {accountId, key});
            }
        }
        Reply r = effect(c);
        // A plain insert: two repeats racing each other meet on the key, and the loser's whole
        // transaction, its write included, runs again and finds the winner's answer.
        if (!key.empty())
            c.query("INSERT INTO idempotency (account_id, key, created_ms, status, body) VALUES ($1, $2, $3, "
                    "$4, $5)",
                    {accountId, key, now, std::int64_t{r.status}, r.body.dump()});
        return r;
    });
}

} // namespace server
