#include "server/print_store.h"

#include <algorithm>
#include <map>

namespace server::prints {

namespace {

// Marks go in batches of this many; a shorter batch repeats its first mark, so each statement has
// one text and is prepared once per connection.
constexpr std::size_t kBatch = 64;
// The accounts sharing most marks that are compared hold by hold.
constexpr std::size_t kMostAlike = 8;

// "$N" for each of `count` parameters from `first`, each put in `before`...`after`.
std::string markPlaceholders(std::size_t first, std::size_t count, std::string_view before,
                             std::string_view after) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ", ";
        out += before;
        out += '$';
        out += std::to_string(first + i);
        out += after;
    }
    return out;
}

template <class Each> void inMarkBatches(const std::vector<std::int64_t>& marks, Each each) {
    for (std::size_t at = 0; at < marks.size(); at += kBatch) {
        std::vector<Param> batch;
        for (std::size_t i = 0; i < kBatch; ++i)
            batch.emplace_back(marks[at + i < marks.size() ? at + i : at]);
        each(batch);
    }
}

} // namespace

void keep(Connection& c, const std::string& board, const std::string& accountId, std::int64_t postedMs,
          const RunPrint& print) {
    c.query("INSERT INTO run_prints (board, account_id, posted_ms, scene, frames, holds) VALUES ($1, $2, $3, "
            "$4, $5, $6) ON CONFLICT (board, account_id, posted_ms) DO NOTHING",
            {board, accountId, postedMs, print.scene, print.frames, print.holdsText()});
    static const std::string insert = "INSERT INTO run_marks (board, account_id, mark) VALUES " +
                                      markPlaceholders(3, kBatch, "($1, $2, ", ")") +
                                      " ON CONFLICT (board, mark, account_id) DO NOTHING";
    inMarkBatches(print.marks(), [&](std::vector<Param> batch) {
        batch.insert(batch.begin(), {board, accountId});
        c.query(insert, batch);
    });
}

std::optional<std::string> copiedFrom(Connection& c, const std::string& board, const std::string& accountId,
                                      const RunPrint& print) {
    const std::vector<std::int64_t> marks = print.marks();
    // A copy shares at least this many holds with the run it copies.
    const std::size_t least = RunPrint::kMinHolds * RunPrint::kSharedPercent / 100;
    if (marks.size() < least) return std::nullopt;
    static const std::string select = "SELECT account_id, COUNT(*) FROM run_marks WHERE board = $1 AND "
                                      "account_id <> $2 AND mark IN (" +
                                      markPlaceholders(3, kBatch, "", "") + ") GROUP BY account_id";
    std::map<std::string, std::size_t> shared;
    inMarkBatches(marks, [&](std::vector<Param> batch) {
        batch.insert(batch.begin(), {board, accountId});
        auto rows = c.query(select, batch);
        for (std::size_t i = 0; i < rows.size(); ++i)
            shared[rows.text(i, 0)] += static_cast<std::size_t>(rows.integer(i, 1));
    });
    std::vector<std::pair<std::size_t, std::string>> alike;
    for (auto& [account, n] : shared)
        if (n >= least) alike.emplace_back(n, account);
    std::sort(alike.begin(), alike.end(), std::greater<>());
    if (alike.size() > kMostAlike) alike.resize(kMostAlike);
    for (const auto& [n, account] : alike) {
        auto rows =
            c.query("SELECT scene, frames, holds FROM run_prints WHERE board = $1 AND account_id = $2",
                    {board, account});
        for (std::size_t i = 0; i < rows.size(); ++i) {
            RunPrint stored;
            stored.scene = rows.text(i, 0);
            stored.frames = rows.integer(i, 1);
            auto holds = RunPrint::readHolds(rows.text(i, 2));
            if (!holds) continue;
            stored.holds = std::move(*holds);
            if (print.copies(stored)) return account;
        }
    }
    return std::nullopt;
}

} // namespace server::prints
