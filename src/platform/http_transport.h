#pragma once
// How the online game services reach their server: HTTP requests sent in the background, their
// answers handed back on the main thread only when the owner asks (once a frame), so no frame ever
// waits on the network.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The whole exchange, connecting included.
    std::chrono::milliseconds timeout{10000};
};

struct HttpResponse {
    // 0 when no answer came (no route, refused, timed out); `error` then says why.
    int status = 0;
    std::string body;
    std::string error;
    int retryAfterSeconds = 0; // from a Retry-After header, 0 without one
};

class HttpTransport {
public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpTransport() = default;
    // Starts a request and returns at once. `done` runs later, inside a call of deliver().
    virtual void send(HttpRequest request, Done done) = 0;
    // Runs `done` of every request finished since the last call, in the order they finished.
    virtual void deliver() = 0;
    // Requests sent and not yet delivered.
    virtual int inFlight() const = 0;
};

// libcurl on a worker thread natively, the browser's fetch in a page.
std::unique_ptr<HttpTransport> makeHttpTransport();

} // namespace platform
