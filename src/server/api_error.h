#pragma once
// What an operation answers: a status with a JSON body, or an error that becomes
// {"error": {"code", "message"}} with the status its code belongs to.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

struct Reply {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    int retryAfterSeconds = 0; // sent as Retry-After when set
};

class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string code, const std::string& message, int retryAfterSeconds = 0)
        : std::runtime_error(message), status_(status), code_(std::move(code)),
          retryAfter_(retryAfterSeconds) {}
    int status() const { return status_; }
    const std::string& code() const { return code_; }
    // Seconds a client should wait before asking again (a 429's Retry-After); 0 for none.
    int retryAfter() const { return retryAfter_; }

private:
    int status_;
    std::string code_;
    int retryAfter_;
};

Reply errorReply(int status, std::string_view code, std::string_view message, int retryAfterSeconds = 0);

// Milliseconds since 1970; tests hand the services a clock of their own.
using UnixClock = std::function<std::int64_t()>;
std::int64_t systemUnixMs();

} // namespace server
