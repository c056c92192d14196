#pragma once
// Each account's achievements: incremental ones count steps up to their total, the others go by
// percent; both unlock for good once complete.

#include "server/api_error.h"
#include "server/db.h"

namespace server {

class Achievements {
public:
    static constexpr int kMaxSteps = 10000; // per increment

    Achievements(Pool& pool, UnixClock clock) : pool_(pool), clock_(std::move(clock)) {}

    Reply increment(const std::string& accountId, const std::string& id, const nlohmann::json& body,
                    const std::string& idempotencyKey);
    Reply progress(const std::string& accountId, const std::string& id, const nlohmann::json& body,
                   const std::string& idempotencyKey);
    Reply list(const std::string& accountId);

private:
    Pool& pool_;
    UnixClock clock_;
};

} // namespace server
