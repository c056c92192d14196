#include "server/achievements.h"

#include "server/catalog.h"
#include "server/fields.h"
#include "server/writes.h"

#include <algorithm>
#include <cmath>

namespace server {

namespace {

struct Progress {
    std::int64_t steps = 0;
    double percent = 0;
    bool unlocked = false;
};

const catalog::Achievement& known(const std::string& id) {
    const auto* a = catalog::achievement(id);
    if (!a) throw ApiError(404, "not_found", "no such achievement");
    return *a;
}

struct Stored {
    Progress progress;
    bool exists = false;
};

Stored readProgress(Connection& c, Dialect d, const std::string& accountId, const std::string& id) {
    auto rows =
        c.query(std::string("SELECT steps, percent, unlocked FROM achievements WHERE account_id = $1 AND "
                            "id = $2") +
                    forUpdate(d),
                {accountId, id});
    if (rows.empty()) return {};
    return {{rows.integer(0, 0), rows.real(0, 1), rows.integer(0, 2) != 0}, true};
}

// A first step inserts (two racing first steps meet on the key and the loser runs again); a
// later one updates the row it has locked.
void store(Connection& c, const std::string& accountId, const std::string& id, const Stored& before,
           const Progress& p) {
    std::vector<Param> values{accountId, id, p.steps, p.percent, std::int64_t{p.unlocked ? 1 : 0}};
    if (before.exists)
        c.query("UPDATE achievements SET steps = $3, percent = $4, unlocked = $5 WHERE account_id = $1 AND "
                "id = $2",
                values);
    else
        c.query(
            "INSERT INTO achievements (account_id, id, steps, percent, unlocked) VALUES ($1, $2, $3, $4, $5)",
            values);
}

// The percent shown for an incremental achievement follows its steps.
Progress settle(const catalog::Achievement& a, Progress p) {
    if (a.totalSteps > 0) {
        p.steps = std::min<std::int64_t>(p.steps, a.totalSteps);
        p.percent = std::floor(100.0 * static_cast<double>(p.steps) / a.totalSteps);
        p.unlocked = p.unlocked || p.steps >= a.totalSteps;
    } else {
        p.unlocked = p.unlocked || p.percent >= 100;
    }
    return p;
}

nlohmann::json describe(const catalog::Achievement& a, const Progress& p) {
    return {{"id", a.id},
            {"steps", p.steps},
            {"totalSteps", a.totalSteps},
            {"percent", p.percent},
            {"unlocked", p.unlocked}};
}

} // namespace

Reply Achievements::increment(const std::string& accountId, const std::string& id, const nlohmann::json& body,
                              const std::string& idempotencyKey) {
    const auto& a = known(id);
    if (a.totalSteps == 0) throw ApiError(400, "bad_request", "this achievement is not incremental");
    fields::object(body);
    auto steps = fields::integer(body, "steps", 1, kMaxSteps);
    return writeOnce(pool_, clock_, accountId, idempotencyKey, [&](Connection& c) {
        Stored before = readProgress(c, pool_.dialect(), accountId, id);
        Progress p = before.progress;
        p.steps += steps;
        p = settle(a, p);
        store(c, accountId, id, before, p);
        return Reply{
            200, {{"id", a.id}, {"steps", p.steps}, {"totalSteps", a.totalSteps}, {"unlocked", p.unlocked}}};
    });
}

Reply Achievements::progress(const std::string& accountId, const std::string& id, const nlohmann::json& body,
                             const std::string& idempotencyKey) {
    const auto& a = known(id);
    fields::object(body);
    double percent = fields::number(body, "percent", 0, 100);
    return writeOnce(pool_, clock_, accountId, idempotencyKey, [&](Connection& c) {
        Stored before = readProgress(c, pool_.dialect(), accountId, id);
        Progress p = before.progress;
        // Progress never goes back.
        if (a.totalSteps > 0)
            p.steps = std::max<std::int64_t>(p.steps, std::llround(percent * a.totalSteps / 100.0));
        else
            p.percent = std::max(p.percent, percent);
        p = settle(a, p);
        store(c, accountId, id, before, p);
        return Reply{200, {{"id", a.id}, {"percent", p.percent}, {"unlocked", p.unlocked}}};
    });
}

Reply Achievements::list(const std::string& accountId) {
    auto rows = transact(pool_, false, [&](Connection& c) {
        return c.query("SELECT id, steps, percent, unlocked FROM achievements WHERE account_id = $1",
                       {accountId});
    });
    auto list = nlohmann::json::array();
    for (const auto& a : catalog::kAchievements) {
        Progress p;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows.text(i, 0) == a.id) p = {rows.integer(i, 1), rows.real(i, 2), rows.integer(i, 3) != 0};
        list.push_back(describe(a, p));
    }
    return {200, {{"achievements", list}}};
}

} // namespace server
