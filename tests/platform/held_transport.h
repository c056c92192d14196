#pragma once
// An HTTP transport for tests of the online client's own bookkeeping: it sends nothing, keeps each
// request until the test answers it, and hands the answer over on the next deliver(), as a real
// transport does.

#include "platform/http_transport.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform::test {

struct HeldExchange {
    HttpRequest request;
    HttpTransport::Done done;

    std::string header(const std::string& name) const {
        for (const auto& [n, v] : request.headers)
            if (n == name) return v;
        return {};
    }
};

// Shared between the transport (owned by the services) and the test.
struct HeldLine {
    std::deque<HeldExchange> waiting;
    std::vector<std::pair<HttpTransport::Done, HttpResponse>> answered;
    std::vector<HttpRequest> sent; // every request, in order

    // Answers the oldest waiting request.
    HttpRequest answer(int status, std::string body = "{}") {
        HeldExchange e = std::move(waiting.front());
        waiting.pop_front();
        HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        if (status == 0) r.error = "connection refused";
        answered.emplace_back(std::move(e.done), std::move(r));
        return e.request;
    }
};

class HeldTransport : public HttpTransport {
public:
    explicit HeldTransport(std::shared_ptr<HeldLine> line) : line_(std::move(line)) {}
    void send(HttpRequest request, Done done) override {
        line_->sent.push_back(request);
        line_->waiting.push_back({std::move(request), std::move(done)});
    }
    void deliver() override {
        auto answered = std::move(line_->answered);
        line_->answered.clear();
        for (auto& [done, response] : answered)
            done(std::move(response));
    }
    int inFlight() const override { return static_cast<int>(line_->waiting.size() + line_->answered.size()); }

private:
    std::shared_ptr<HeldLine> line_;
};

} // namespace platform::test
