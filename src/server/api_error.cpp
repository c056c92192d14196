#include "server/api_error.h"

#include <chrono>

namespace server {

Reply errorReply(int status, std::string_view code, std::string_view message, int retryAfterSeconds) {
    Reply r;
    r.status = status;
    r.body = {{"error", {{"code", code}, {"message", message}}}};
    r.retryAfterSeconds = retryAfterSeconds;
    return r;
}

std::int64_t systemUnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace server
