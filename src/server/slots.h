#pragma once
// Saved-game slots: versioned, with a description and the play time, committed whole; a commit
// made from an older version than the stored one is settled by the game's rule, the longer play
// time wins.

#include "server/api_error.h"
#include "server/db.h"

namespace server {

class Slots {
public:
    static constexpr std::size_t kMaxDescription = 256;

    Slots(Pool& pool, UnixClock clock) : pool_(pool), clock_(std::move(clock)) {}

    Reply open(const std::string& accountId, const std::string& name);
    Reply commit(const std::string& accountId, const std::string& name, const nlohmann::json& body,
                 const std::string& idempotencyKey);

    static bool validName(std::string_view name);

private:
    Pool& pool_;
    UnixClock clock_;
};

} // namespace server
