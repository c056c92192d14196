#include "platform/service_client.h"

#include <algorithm>

namespace platform {

std::string ApiAnswer::code() const {
    if (ok() || !body.is_object()) return {};
    auto e = body.find("error");
    if (e == body.end() || !e->is_object()) return {};
    auto c = e->find("code");
    return c != e->end() && c->is_string() ? c->get<std::string>() : std::string();
}

ServiceClient::ServiceClient(std::string serverUrl, std::unique_ptr<HttpTransport> transport,
                             std::chrono::milliseconds timeout, Clock clock)
    : url_(std::move(serverUrl)), transport_(std::move(transport)), timeout_(timeout),
      clock_(std::move(clock)) {}

std::chrono::steady_clock::time_point ServiceClient::now() const {
    return clock_ ? clock_() : std::chrono::steady_clock::now();
}

void ServiceClient::call(ApiCall call, std::function<void(ApiAnswer)> done) {
    send(std::move(call), std::move(done), 0);
}

void ServiceClient::send(ApiCall call, std::function<void(ApiAnswer)> done, int tried) {
    HttpRequest r;
    r.method = call.method;
    r.url = url_ + call.path;
    r.timeout = timeout_;
    if (call.signedCall && account_) r.headers.emplace_back("Authorization", account_->bearer());
    if (!call.body.empty()) {
        r.headers.emplace_back("Content-Type", "application/json");
        r.body = call.body;
    }
    if (!call.idempotencyKey.empty()) r.headers.emplace_back("Idempotency-Key", call.idempotencyKey);
    transport_->send(std::move(r), [this, call = std::move(call), done = std::move(done),
                                    tried](HttpResponse h) mutable {
        ApiAnswer a;
        a.status = h.status;
        a.retryAfterSeconds = h.retryAfterSeconds;
        a.body = nlohmann::json::parse(h.body, nullptr, false);
        if (a.body.is_discarded()) a.body = nullptr;
        a.error = h.error;
        if (a.reached() && !a.ok()) {
            auto e = a.body.is_object() ? a.body.find("error") : a.body.end();
            if (e != a.body.end() && e->is_object() && e->contains("message") && (*e)["message"].is_string())
                a.error = (*e)["message"].get<std::string>();
            else
                a.error = "the server answered " + std::to_string(a.status);
        }
        if (a.passing() && tried + 1 < call.attempts) {
            // Half a second, then a second, two...; or as long as the server asks, within reason.
            auto pause = std::chrono::milliseconds(500 << std::min(tried, 4));
            if (a.retryAfterSeconds > 0) pause = std::chrono::seconds(std::min(a.retryAfterSeconds, 5));
            waiting_.push_back({std::move(call), std::move(done), tried + 1, now() + pause});
            return;
        }
        done(std::move(a));
    });
}

void ServiceClient::poll() {
    transport_->deliver();
    auto t = now();
    std::vector<Waiting> due;
    auto split =
        std::stable_partition(waiting_.begin(), waiting_.end(), [t](const Waiting& w) { return w.due > t; });
    std::move(split, waiting_.end(), std::back_inserter(due));
    waiting_.erase(split, waiting_.end());
    for (auto& w : due)
        send(std::move(w.call), std::move(w.done), w.tried);
}

std::string normalServerUrl(const std::string& url, std::string& why) {
    std::string u = url;
    while (!u.empty() && u.back() == '/')
        u.pop_back();
    auto scheme = u.find("://");
    std::string s = scheme == std::string::npos ? "" : u.substr(0, scheme);
    std::string rest = scheme == std::string::npos ? "" : u.substr(scheme + 3);
    bool ok = (s == "http" || s == "https") && !rest.empty() &&
              std::all_of(rest.begin(), rest.end(),
                          [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
                                     c == ':' || c == '[' || c == ']' || c == '/' || c == '_';
                          }) &&
              rest.front() != '/' && rest.front() != ':';
    if (!ok) {
        why = "--services needs an http:// or https:// address of the game-services server, such as "
              "http://127.0.0.1:8080";
        return {};
    }
    return u;
}

} // namespace platform
