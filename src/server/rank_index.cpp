#include "server/rank_index.h"

#include <cstdio>
#include <mutex>

namespace server {

namespace {
std::uint64_t accountNumber(const std::string& id) {
    return std::stoull(id, nullptr, 16);
}
std::string accountText(std::uint64_t n) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(n));
    return buf;
}
} // namespace

void RankIndex::put(const std::string& accountId, std::int64_t score, std::int64_t postedMs) {
    auto account = accountNumber(accountId);
    Key key{-score, postedMs, account};
    std::unique_lock lock(mutex_);
    auto it = keys_.find(account);
    if (it != keys_.end()) {
        if (!(key < it->second)) return; // only a better best moves a player
        tree_.erase(it->second);
        it->second = key;
    } else {
        keys_.emplace(account, key);
    }
    tree_.insert(key);
}

std::optional<RankIndex::Entry> RankIndex::find(const std::string& accountId) const {
    auto account = accountNumber(accountId);
    std::shared_lock lock(mutex_);
    auto it = keys_.find(account);
    if (it == keys_.end()) return std::nullopt;
    return Entry{static_cast<std::int64_t>(tree_.order_of_key(it->second)) + 1, accountId,
                 -std::get<0>(it->second)};
}

std::vector<RankIndex::Entry> RankIndex::range(std::int64_t first, std::int64_t count) const {
    std::vector<Entry> out;
    if (first < 1) {
        count += first - 1;
        first = 1;
    }
    std::shared_lock lock(mutex_);
    auto it = tree_.find_by_order(static_cast<std::size_t>(first - 1));
    for (std::int64_t i = 0; i < count && it != tree_.end(); ++i, ++it)
        out.push_back({first + i, accountText(std::get<2>(*it)), -std::get<0>(*it)});
    return out;
}

std::int64_t RankIndex::total() const {
    std::shared_lock lock(mutex_);
    return static_cast<std::int64_t>(tree_.size());
}

} // namespace server
