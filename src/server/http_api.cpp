#include "server/http_api.h"

#include "core/log.h"
#include "server/fields.h"

#include <charconv>

namespace server {

namespace {

constexpr const char* kVersion = "0.1.0";

bool validIdempotencyKey(std::string_view key) {
    return !key.empty() && key.size() <= 64 &&
           key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
               std::string_view::npos;
}

int intParam(const httplib::Request& request, const char* name, int fallback, int min, int max) {
    if (!request.has_param(name)) return fallback;
    auto text = request.get_param_value(name);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw ApiError(400, "bad_request",
                       std::string("\"") + name + "\" must be a whole number from " + std::to_string(min) +
                           " to " + std::to_string(max));
    return value;
}

const char* codeForStatus(int status) {
    switch (status) {
    case 400:
        return "bad_request";
    case 401:
        return "unauthorized";
    case 403:
        return "forbidden";
    case 404:
        return "not_found";
    case 409:
        return "conflict";
    case 413:
        return "too_large";
    case 429:
        return "rate_limited";
    case 503:
        return "unavailable";
    default:
        return "server_error";
    }
}

} // namespace

HttpApi::HttpApi(Services& services, HttpLimits limits, std::set<std::string> allowedOrigins, bool accessLog)
    : services_(services), origins_(std::move(allowedOrigins)), accessLog_(accessLog),
      perAddress_(limits.perAddress, limits.perAddressBurst),
      perAccount_(limits.perAccount, limits.perAccountBurst),
      signups_(limits.signupsPerHour / 3600.0, limits.signupsPerHour),
      claims_(limits.claimsPerMinute / 60.0, limits.claimsPerMinute) {}

void HttpApi::allowOrigin(const httplib::Request& request, httplib::Response& response) const {
    auto origin = request.get_header_value("Origin");
    if (origin.empty() || !origins_.count(origin)) return;
    response.set_header("Access-Control-Allow-Origin", origin);
    response.set_header("Access-Control-Expose-Headers", "Retry-After");
    response.set_header("Vary", "Origin");
}

void HttpApi::send(const httplib::Request& request, httplib::Response& response, const Reply& reply) const {
    response.status = reply.status;
    if (reply.retryAfterSeconds > 0)
        response.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
    response.set_header("Cache-Control", "no-store");
    allowOrigin(request, response);
    response.set_content(reply.body.dump(), "application/json");
}

void HttpApi::mount(httplib::Server& server) {
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "OPTIONS") {
            allowOrigin(request, response);
            response.status = 204;
            response.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
            response.set_header("Access-Control-Allow-Headers",
                                "Authorization, Content-Type, Idempotency-Key");
            response.set_header("Access-Control-Max-Age", "600");
            return httplib::Server::HandlerResponse::Handled;
        }
        int retryAfter = 0;
        if (!perAddress_.allow(request.remote_addr, retryAfter)) {
            send(request, response,
                 errorReply(429, "rate_limited", "too many requests from this address", retryAfter));
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Whatever the library answers by itself (no such route, a body over the limit) is answered
    // in the same JSON as every other error.
    server.set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty()) return;
        std::string message = response.status == 404   ? "no such endpoint"
                              : response.status == 413 ? "the request body is too large"
                                                       : "the request could not be read";
        Reply r = errorReply(response.status, codeForStatus(response.status), message);
        send(request, response, r);
    });
    server.set_exception_handler(
        [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
            core::log::error("services: unexpected failure on " + request.method + " " + request.path);
            send(request, response, errorReply(500, "server_error", "the server failed"));
        });
    if (accessLog_) {
        server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            // Never headers or bodies: they carry secrets and pairing codes.
            core::log::info(request.remote_addr + " " + request.method + " " + request.path + " " +
                            std::to_string(response.status));
        });
    }

    auto& s = services_;
    route(server, "GET", "/v1/health", Auth::None, kBodyLimit, [](Call&) {
        return Reply{200, {{"ok", true}, {"version", kVersion}}};
    });
    route(server, "POST", "/v1/accounts", Auth::None, kBodyLimit, [this, &s](Call& call) {
        int retryAfter = 0;
        if (!signups_.allow(call.request.remote_addr, retryAfter))
            return errorReply(429, "rate_limited", "too many new accounts from this address", retryAfter);
        return s.accounts.create(call.body);
    });
    route(server, "POST", "/v1/pairing", Auth::Required, kBodyLimit,
          [&s](Call& call) { return s.accounts.startPairing(call.accountId); });
    route(server, "POST", "/v1/pairing/claim", Auth::None, kBodyLimit, [this, &s](Call& call) {
        int retryAfter = 0;
        if (!claims_.allow(call.request.remote_addr, retryAfter))
            return errorReply(429, "rate_limited", "too many pairing attempts from this address", retryAfter);
        return s.accounts.claimPairing(call.body);
    });
    route(server, "GET", "/v1/me", Auth::Required, kBodyLimit,
          [&s](Call& call) { return s.accounts.me(call.accountId); });
    route(server, "GET", R"(/v1/slots/([^/]+))", Auth::Required, kBodyLimit,
          [&s](Call& call) { return s.slots.open(call.accountId, call.request.matches[1]); });
    route(server, "PUT", R"(/v1/slots/([^/]+))", Auth::Required, kLargeBodyLimit, [&s](Call& call) {
        return s.slots.commit(call.accountId, call.request.matches[1], call.body, call.idempotencyKey);
    });
    route(server, "POST", R"(/v1/leaderboards/([^/]+)/scores)", Auth::Required, kLargeBodyLimit,
          [&s](Call& call) {
              return s.boards.post(call.accountId, call.request.matches[1], call.body, call.idempotencyKey);
          });
    route(server, "GET", R"(/v1/leaderboards/([^/]+)/top)", Auth::Required, kBodyLimit, [&s](Call& call) {
        return s.boards.top(call.request.matches[1], intParam(call.request, "limit", 10, 1, 100));
    });
    route(server, "GET", R"(/v1/leaderboards/([^/]+)/me)", Auth::Required, kBodyLimit, [&s](Call& call) {
        return s.boards.around(call.accountId, call.request.matches[1],
                               intParam(call.request, "around", 2, 0, Boards::kMaxAround));
    });
    route(server, "GET", R"(/v1/leaderboards/([^/]+)/runs/([^/]+))", Auth::Required, kBodyLimit,
          [&s](Call& call) { return s.boards.run(call.request.matches[1], call.request.matches[2]); });
    route(server, "POST", R"(/v1/achievements/([^/]+)/increment)", Auth::Required, kBodyLimit,
          [&s](Call& call) {
              return s.achievements.increment(call.accountId, call.request.matches[1], call.body,
                                              call.idempotencyKey);
          });
    route(server, "POST", R"(/v1/achievements/([^/]+)/progress)", Auth::Required, kBodyLimit,
          [&s](Call& call) {
              return s.achievements.progress(call.accountId, call.request.matches[1], call.body,
                                             call.idempotencyKey);
          });
    route(server, "GET", "/v1/achievements", Auth::Required, kBodyLimit,
          [&s](Call& call) { return s.achievements.list(call.accountId); });
}

void HttpApi::route(httplib::Server& server, const std::string& method, const std::string& pattern, Auth auth,
                    std::size_t bodyLimit, Handler handler) {
    auto run = [this, auth, bodyLimit, handler = std::move(handler)](const httplib::Request& request,
                                                                     httplib::Response& response) {
        send(request, response, handle(request, auth, bodyLimit, handler));
    };
    if (method == "GET")
        server.Get(pattern, run);
    else if (method == "POST")
        server.Post(pattern, run);
    else
        server.Put(pattern, run);
}

Reply HttpApi::handle(const httplib::Request& request, Auth auth, std::size_t bodyLimit,
                      const Handler& handler) {
    try {
        if (request.body.size() > bodyLimit)
            return errorReply(413, "too_large",
                              "the request body is over " + std::to_string(bodyLimit >> 20) + " MiB");
        Call call{request, {}, nlohmann::json::object(), {}};
        if (auth == Auth::Required) {
            auto account = services_.accounts.authenticate(request.get_header_value("Authorization"));
            if (!account)
                return errorReply(401, "unauthorized",
                                  "sign in: send Authorization: Bearer <accountId>.<secret>");
            call.accountId = *account;
            int retryAfter = 0;
            if (!perAccount_.allow(call.accountId, retryAfter))
                return errorReply(429, "rate_limited", "too many requests for this account", retryAfter);
        }
        if (request.has_header("Idempotency-Key")) {
            call.idempotencyKey = request.get_header_value("Idempotency-Key");
            if (!validIdempotencyKey(call.idempotencyKey))
                return errorReply(400, "bad_request", "Idempotency-Key must be 1 to 64 of A-Z a-z 0-9 _ -");
        }
        if (!request.body.empty()) {
            call.body = nlohmann::json::parse(request.body, nullptr, false);
            if (call.body.is_discarded()) return errorReply(400, "bad_json", "the body is not valid JSON");
        }
        return handler(call);
    } catch (const ApiError& e) {
        return errorReply(e.status(), e.code(), e.what(), e.retryAfter());
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::Unavailable) {
            core::log::warning(std::string("services: database unavailable: ") + e.what());
            return errorReply(503, "unavailable", "the service is briefly unavailable; try again", 1);
        }
        core::log::error(std::string("services: database failure on ") + request.method + " " + request.path +
                         ": " + e.what());
        return errorReply(500, "server_error", "the server failed");
    } catch (const std::exception& e) {
        core::log::error(std::string("services: failure on ") + request.method + " " + request.path + ": " +
                         e.what());
        return errorReply(500, "server_error", "the server failed");
    }
}

} // namespace server
