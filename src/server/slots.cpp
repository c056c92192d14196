#include "server/slots.h"

#include "server/fields.h"
#include "server/secrets.h"
#include "server/writes.h"

namespace server {

namespace {

nlohmann::json slotFrom(const std::string& name, const Rows& rows) {
    if (rows.empty())
        return {{"name", name},    {"description", ""}, {"modifiedUnixMs", 0},
                {"playTimeMs", 0}, {"version", 0},      {"data", nullptr}};
    return {{"name", name},
            {"version", rows.integer(0, 0)},
            {"description", rows.text(0, 1)},
            {"modifiedUnixMs", rows.integer(0, 2)},
            {"playTimeMs", rows.integer(0, 3)},
            {"data", rows.text(0, 4)}};
}

const char* kSelectSlot = "SELECT version, description, modified_ms, play_time_ms, data FROM slots WHERE "
                          "account_id = $1 AND name = $2";

} // namespace

bool Slots::validName(std::string_view name) {
    return fields::identifier(name, 64, true);
}

Reply Slots::open(const std::string& accountId, const std::string& name) {
    if (!validName(name)) throw ApiError(400, "bad_request", "a slot name is 1 to 64 of A-Z a-z 0-9 _ . -");
    return transact(pool_, false, [&](Connection& c) {
        return Reply{200, slotFrom(name, c.query(kSelectSlot, {accountId, name}))};
    });
}

Reply Slots::commit(const std::string& accountId, const std::string& name, const nlohmann::json& body,
                    const std::string& idempotencyKey) {
    if (!validName(name)) throw ApiError(400, "bad_request", "a slot name is 1 to 64 of A-Z a-z 0-9 _ . -");
    fields::object(body);
    auto baseVersion = fields::integer(body, "baseVersion", 0, INT64_MAX);
    auto playTime = fields::integer(body, "playTimeMs", 0, INT64_MAX);
    const auto& description = fields::string(body, "description");
    if (!description.empty() && !fields::printable(description, kMaxDescription))
        throw ApiError(400, "bad_request", "\"description\" must be at most 256 printable characters");
    const auto& data = fields::string(body, "data");
    if (!secrets::base64Length(data)) throw ApiError(400, "bad_request", "\"data\" must be base64");

    return writeOnce(pool_, clock_, accountId, idempotencyKey, [&](Connection& c) {
        auto current = c.query(std::string(kSelectSlot) + forUpdate(pool_.dialect()), {accountId, name});
        std::int64_t version = current.empty() ? 0 : current.integer(0, 0);
        if (baseVersion != version && !current.empty() && current.integer(0, 3) > playTime) {
            Reply r = errorReply(409, "conflict",
                                 "the slot holds version " + std::to_string(version) +
                                     " with a longer play time than this commit");
            r.body["current"] = slotFrom(name, current);
            return r;
        }
        std::int64_t now = clock_();
        // A first commit inserts; two racing first commits meet on the key and the loser runs
        // again, now seeing the winner's version. A later one updates the row it has locked.
        if (current.empty())
            c.query(
                "INSERT INTO slots (account_id, name, version, description, modified_ms, play_time_ms, data) "
                "VALUES ($1, $2, $3, $4, $5, $6, $7)",
                {accountId, name, version + 1, description, now, playTime, data});
        else
            c.query("UPDATE slots SET version = $3, description = $4, modified_ms = $5, play_time_ms = $6, "
                    "data = $7 "
                    "WHERE account_id = $1 AND name = $2",
                    {accountId, name, version + 1, description, now, playTime, data});
        return Reply{200,
                     {{"name", name},
                      {"version", version + 1},
                      {"description", description},
                      {"modifiedUnixMs", now},
                      {"playTimeMs", playTime},
                      {"data", data}}};
    });
}

} // namespace server
