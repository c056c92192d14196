#pragma once
// Accounts without passwords: a device holds a long random secret (the server keeps its hash),
// and a second device joins with a short-lived code shown on the first.

#include "server/api_error.h"
#include "server/db.h"

#include <optional>

namespace server {

class Accounts {
public:
    static constexpr std::int64_t kPairingSeconds = 300;
    static constexpr int kMaxDevices = 20;

    Accounts(Pool& pool, UnixClock clock) : pool_(pool), clock_(std::move(clock)) {}

    Reply create(const nlohmann::json& body);
    // The account of "Bearer <accountId>.<deviceSecret>", or nothing.
    std::optional<std::string> authenticate(std::string_view authorization);
    Reply startPairing(const std::string& accountId);
    Reply claimPairing(const nlohmann::json& body);
    Reply me(const std::string& accountId);
    // Drops pairing codes past their time.
    void forgetExpired();

private:
    Pool& pool_;
    UnixClock clock_;
};

} // namespace server
