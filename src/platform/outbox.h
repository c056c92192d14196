#pragma once
// The writes the online services owe their server (scores, achievement steps, saved-game commits),
// kept in a file of the data directory until the server has taken them. Each carries its own
// idempotency key, so one sent again after a lost answer still counts once.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct OutboxItem {
    std::string key;    // the Idempotency-Key
    std::string method; // "POST" or "PUT"
    std::string path;   // below the server's address: "/v1/leaderboards/<id>/scores"
    std::string body;   // the JSON body
    std::string slot;   // the saved-game slot of a commit, else empty
};

class Outbox {
public:
    // An outbox kept in `file`; empty `file`: kept in memory only.
    explicit Outbox(std::filesystem::path file) : file_(std::move(file)) {}

    // Reads the file; a missing file is an empty outbox. An unreadable one is set aside (never
    // deleted) and says why.
    void load(std::string& why);

    const std::vector<OutboxItem>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    const OutboxItem* find(const std::string& key) const;
    // The newest commit waiting for `slot`.
    const OutboxItem* lastCommit(const std::string& slot) const;

    // Adds an item with a fresh key and keeps the file; returns the key (empty when the file
    // could not be written: the item then lives only as long as the game).
    std::string add(OutboxItem item, std::string& why);
    void remove(const std::string& key);

    // A key nobody else will make: 128 random bits in hex.
    static std::string freshKey();

private:
    bool save(std::string& why);

    std::filesystem::path file_;
    std::vector<OutboxItem> items_;
};

} // namespace platform
