#pragma once
// The game-services server's JSON API over an HTTP transport: the account's key on every request,
// a time limit, and a few more tries (with a growing pause) when no answer comes or the server is
// busy. Answers run inside poll(), which the owner calls at the start of a frame.

#include "platform/http_transport.h"
#include "platform/online_account.h"

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ApiAnswer {
    int status = 0;      // 0: the server was not reached
    nlohmann::json body; // the parsed answer (null when it was not JSON)
    std::string error;   // why the server was not reached, or the server's error message
    int retryAfterSeconds = 0;

    bool reached() const { return status != 0; }
    bool ok() const { return status >= 200 && status < 300; }
    // Worth trying again later: no answer, the server busy or failing.
    bool passing() const { return status == 0 || status == 429 || status >= 500; }
    // The error code of a refusal ("conflict", "not_found"), empty otherwise.
    std::string code() const;
};

struct ApiCall {
    std::string method = "GET";
    std::string path;           // "/v1/me"
    std::string body;           // JSON text, or empty
    std::string idempotencyKey; // for writes, or empty
    bool signedCall = true;     // carries the account's key
    int attempts = 3;           // tries when the answer is passing()
};

class ServiceClient {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    ServiceClient(std::string serverUrl, std::unique_ptr<HttpTransport> transport,
                  std::chrono::milliseconds timeout, Clock clock = {});

    const std::string& serverUrl() const { return url_; }
    void setAccount(std::optional<OnlineAccount> account) { account_ = std::move(account); }
    const std::optional<OnlineAccount>& account() const { return account_; }

    void call(ApiCall call, std::function<void(ApiAnswer)> done);
    // Delivers finished answers and sends again the tries that are due.
    void poll();
    bool busy() const { return transport_->inFlight() > 0 || !waiting_.empty(); }
    std::chrono::steady_clock::time_point now() const;

private:
    struct Waiting {
        ApiCall call;
        std::function<void(ApiAnswer)> done;
        int tried;
        std::chrono::steady_clock::time_point due;
    };
    void send(ApiCall call, std::function<void(ApiAnswer)> done, int tried);

    std::string url_;
    std::unique_ptr<HttpTransport> transport_;
    std::chrono::milliseconds timeout_;
    Clock clock_;
    std::optional<OnlineAccount> account_;
    std::vector<Waiting> waiting_;
};

// "http://host:port" without a trailing slash, or empty (with `why`) when `url` is not an http or
// https address of a server.
std::string normalServerUrl(const std::string& url, std::string& why);

} // namespace platform
