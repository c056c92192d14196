#include "server/boards.h"

#include "server/catalog.h"
#include "server/fields.h"
#include "server/print_store.h"
#include "server/secrets.h"
#include "server/writes.h"

#include <unordered_map>

namespace server {

namespace {

// Why a proven run still does not count for `accountId` on `board`, or "".
std::string refusal(const RunProof& p, const std::string& accountId, const std::string& board) {
    if (!p.proven) return p.reason;
    // The survival board takes survival climbs only, and the normal board every other climb.
    const bool survivalBoard = board == platform::account::kLeaderboardSurvival;
    if (survivalBoard != (p.scene == "Survival"))
        return "a climb of " + p.scene + " does not count on the " + (survivalBoard ? "survival" : "normal") +
               " board";
    if (p.account.empty()) return "the run does not say which account it was played for";
    if (p.account != accountId) return "the run was posted for another account";
    if (p.wallMs < 0) return "the run does not say how long it took to play";
    const std::int64_t playMs = p.frames * 1000 / 60;
    const std::int64_t allowedMs = playMs * Boards::kSlowPercent / 100 + Boards::kSlowSlackMs;
    if (p.wallMs > allowedMs)
        return "the run took " + std::to_string(p.wallMs / 1000) + " s to play " +
               std::to_string(playMs / 1000) + " s of climbing: slower than real time (at most " +
               std::to_string(allowedMs / 1000) + " s)";
    return {};
}

} // namespace

Boards::Boards(Pool& pool, UnixClock clock, RunCheck* check)
    : pool_(pool), clock_(std::move(clock)), check_(check) {
    for (auto id : catalog::kBoards)
        indexes_[std::string(id)];
}

void Boards::load() {
    for (auto& [board, idx] : indexes_) {
        auto rows = transact(pool_, false, [&](Connection& c) {
            return c.query("SELECT account_id, score, posted_ms FROM scores WHERE board = $1", {board});
        });
        for (std::size_t i = 0; i < rows.size(); ++i)
            idx.put(rows.text(i, 0), rows.integer(i, 1), rows.integer(i, 2));
    }
}

RankIndex& Boards::index(const std::string& board) {
    auto it = indexes_.find(board);
    if (it == indexes_.end()) throw ApiError(404, "not_found", "no such leaderboard");
    return it->second;
}

Reply Boards::post(const std::string& accountId, const std::string& board, const nlohmann::json& body,
                   const std::string& idempotencyKey) {
    RankIndex& idx = index(board);
    fields::object(body);
    auto score = fields::integer(body, "score", 0, INT64_MAX);
    auto run = fields::optionalString(body, "run");
    if (run && !secrets::base64Length(*run)) throw ApiError(400, "bad_request", "\"run\" must be base64");
    std::optional<std::string> bytes;
    if (check_) {
        if (!run)
            throw ApiError(400, "bad_request",
                           "a score counts only with its run: send \"run\", the run file in base64");
        {
            const std::lock_guard lock(checkingMutex_);
            if (!checking_.insert(accountId).second)
                throw ApiError(429, "rate_limited",
                               "a run of this account is being checked; send the next when it is done", 1);
        }
        struct Done {
            Boards& b;
            const std::string& id;
            ~Done() {
                const std::lock_guard lock(b.checkingMutex_);
                b.checking_.erase(id);
            }
        } done{*this, accountId};
        bytes = secrets::base64Decode(*run);
        const RunProof proof = check_->check(*bytes);
        if (auto why = refusal(proof, accountId, board); !why.empty())
            throw ApiError(422, "run_refused", why);
        // The board keeps what the replay reached, whatever the post claims.
        score = proof.height;
    }
    // What the player did, to tell the run from a copy of another account's: the checksum is no
    // signature, so a downloaded run with its account line changed proves as well as the original.
    if (run && !bytes) bytes = secrets::base64Decode(*run);
    const std::optional<RunPrint> print = bytes ? readPrint(*bytes) : std::nullopt;
    std::int64_t best = 0, bestPostedMs = 0;
    Reply r = writeOnce(pool_, clock_, accountId, idempotencyKey, [&](Connection& c) {
        if (check_ && print) {
            if (prints::copiedFrom(c, board, accountId, *print))
                throw ApiError(
                    422, "run_refused",
                    "another account's run: its presses repeat a climb already kept on this board");
        }
        const std::int64_t now = clock_();
        // Only a better score replaces the best, and keeps the moment it was first reached.
        c.query("INSERT INTO scores (board, account_id, score, posted_ms, run) VALUES ($1, $2, $3, $4, $5) "
                "ON CONFLICT (board, account_id) DO UPDATE SET score = excluded.score, posted_ms = "
                "excluded.posted_ms, run = excluded.run WHERE excluded.score > scores.score",
                {board, accountId, score, now, run ? Param(*run) : Param(nullptr)});
        auto rows = c.query("SELECT score, posted_ms FROM scores WHERE board = $1 AND account_id = $2",
                            {board, accountId});
        best = rows.integer(0, 0);
        bestPostedMs = rows.integer(0, 1);
        // The run is kept: so is its print.
        if (print && best == score && bestPostedMs == now) prints::keep(c, board, accountId, now, *print);
        return Reply{200, {{"accepted", true}, {"best", best}}};
    });
    // A repeated post answered from the kept answer leaves the standings as they are.
    if (bestPostedMs != 0) idx.put(accountId, best, bestPostedMs);
    return r;
}

Reply Boards::run(const std::string& board, const std::string& accountId) {
    index(board);
    if (!secrets::isAccountId(accountId)) throw ApiError(404, "not_found", "no such player on this board");
    auto rows = transact(pool_, false, [&](Connection& c) {
        return c.query("SELECT score, run FROM scores WHERE board = $1 AND account_id = $2",
                       {board, accountId});
    });
    if (rows.size() == 0 || rows.isNull(0, 1))
        throw ApiError(404, "not_found", "no run kept for this player");
    return {200, {{"accountId", accountId}, {"score", rows.integer(0, 0)}, {"run", rows.text(0, 1)}}};
}

nlohmann::json Boards::entries(const std::vector<RankIndex::Entry>& standing) {
    auto list = nlohmann::json::array();
    if (standing.empty()) return list;
    std::string sql = "SELECT id, name FROM accounts WHERE id IN (";
    std::vector<Param> ids;
    for (std::size_t i = 0; i < standing.size(); ++i) {
        sql += (i ? ", $" : "$") + std::to_string(i + 1);
        ids.emplace_back(standing[i].accountId);
    }
    sql += ")";
    auto rows = transact(pool_, false, [&](Connection& c) { return c.query(sql, ids); });
    std::unordered_map<std::string, std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i)
        names[rows.text(i, 0)] = rows.text(i, 1);
    for (const auto& e : standing)
        list.push_back(
            {{"rank", e.rank}, {"name", names[e.accountId]}, {"score", e.score}, {"accountId", e.accountId}});
    return list;
}

Reply Boards::top(const std::string& board, int limit) {
    RankIndex& idx = index(board);
    return {200, {{"entries", entries(idx.range(1, limit))}, {"total", idx.total()}}};
}

Reply Boards::around(const std::string& accountId, const std::string& board, int around) {
    RankIndex& idx = index(board);
    auto me = idx.find(accountId);
    if (!me) return {200, {{"rank", nullptr}, {"score", nullptr}, {"entries", nlohmann::json::array()}}};
    return {200,
            {{"rank", me->rank},
             {"score", me->score},
             {"entries", entries(idx.range(me->rank - around, 2 * around + 1))}}};
}

} // namespace server
