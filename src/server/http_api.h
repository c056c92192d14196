#pragma once
// The services' HTTP face: the /v1 routes, authentication, body limits, rate limits, CORS and
// JSON errors, mounted on a cpp-httplib server.

#include "server/rate_limiter.h"
#include "server/services.h"

#include <httplib.h>
#include <set>

namespace server {

struct HttpLimits {
    // Requests a second (and the burst) allowed per address and per account; 0 turns one off.
    double perAddress = 100, perAddressBurst = 400;
    double perAccount = 20, perAccountBurst = 60;
    // New accounts per address an hour, and pairing claims per address a minute.
    double signupsPerHour = 20;
    double claimsPerMinute = 10;
};

inline constexpr std::size_t kBodyLimit = 1 << 20;
inline constexpr std::size_t kLargeBodyLimit = 4 << 20; // slot commits and score posts with a run

class HttpApi {
public:
    HttpApi(Services& services, HttpLimits limits, std::set<std::string> allowedOrigins, bool accessLog);

    void mount(httplib::Server& server);

private:
    struct Call {
        const httplib::Request& request;
        std::string accountId;
        nlohmann::json body;
        std::string idempotencyKey;
    };
    using Handler = std::function<Reply(Call&)>;
    enum class Auth { None, Required };

    void route(httplib::Server& server, const std::string& method, const std::string& pattern, Auth auth,
               std::size_t bodyLimit, Handler handler);
    Reply handle(const httplib::Request& request, Auth auth, std::size_t bodyLimit, const Handler& handler);
    void send(const httplib::Request& request, httplib::Response& response, const Reply& reply) const;
    void allowOrigin(const httplib::Request& request, httplib::Response& response) const;

    Services& services_;
    std::set<std::string> origins_;
    bool accessLog_;
    RateLimiter perAddress_, perAccount_, signups_, claims_;
};

} // namespace server
