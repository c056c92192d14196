#pragma once
// Every board's standings in memory, ordered best first, so a player's rank and the entries
// around it take a logarithmic walk instead of counting the rows above them. The database stays
// the truth: the index is built from it at start and follows every committed best.

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <optional>
#include <shared_mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace server {

class RankIndex {
public:
    struct Entry {
        std::int64_t rank; // 1 = best
        std::string accountId;
        std::int64_t score;
    };

    // A player's best: a higher score ranks first; of equal scores, the one reached earlier.
    void put(const std::string& accountId, std::int64_t score, std::int64_t postedMs);
    std::optional<Entry> find(const std::string& accountId) const;
    // Entries of ranks first .. first + count - 1 (those that exist).
    std::vector<Entry> range(std::int64_t first, std::int64_t count) const;
    std::int64_t total() const;

private:
    // (-score, postedMs, account as a number): ascending order is the standings.
    using Key = std::tuple<std::int64_t, std::int64_t, std::uint64_t>;
    using Tree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;

    mutable std::shared_mutex mutex_;
    Tree tree_;
    std::unordered_map<std::uint64_t, Key> keys_;
};

} // namespace server
