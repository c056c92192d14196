#include "platform/http_transport.h"

#include <algorithm>
#include <cstring>
#include <emscripten/fetch.h>

namespace platform {

namespace {

class FetchTransport;

struct Job {
    FetchTransport* owner;
    HttpRequest request;
    HttpTransport::Done done;
    HttpResponse response;
    std::vector<const char*> headers; // name, value, ..., null: points into `request`
};

// The browser calls back between the game's frames; the answers wait in a list until the next
// frame asks for them, as they do natively.
class FetchTransport : public HttpTransport {
public:
    ~FetchTransport() override {
        // A fetch still running would call back into a transport that is gone.
        for (Job* job : running_)
            job->owner = nullptr;
        for (Job* job : finished_)
            delete job;
    }

    void send(HttpRequest request, Done done) override {
        auto* job = new Job{this, std::move(request), std::move(done), {}, {}};
        for (const auto& [name, value] : job->request.headers) {
            job->headers.push_back(name.c_str());
            job->headers.push_back(value.c_str());
        }
        job->headers.push_back(nullptr);
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strncpy(attr.requestMethod, job->request.method.c_str(), sizeof attr.requestMethod - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.requestHeaders = job->headers.data();
        if (job->request.method != "GET") {
            attr.requestData = job->request.body.data();
            attr.requestDataSize = job->request.body.size();
        }
        attr.timeoutMSecs = static_cast<unsigned long>(job->request.timeout.count());
        attr.userData = job;
        attr.onsuccess = onDone;
        attr.onerror = onDone;
        running_.push_back(job);
        emscripten_fetch(&attr, job->request.url.c_str());
    }

    void deliver() override {
        std::vector<Job*> finished;
        finished.swap(finished_);
        for (Job* job : finished) {
            if (job->done) job->done(std::move(job->response));
            delete job;
        }
    }

    int inFlight() const override { return static_cast<int>(running_.size() + finished_.size()); }

private:
    static void onDone(emscripten_fetch_t* fetch) {
        auto* job = static_cast<Job*>(fetch->userData);
        // Status 0: the browser got no answer (offline, refused, blocked, timed out).
        job->response.status = fetch->status;
        if (fetch->status == 0)
            job->response.error = fetch->statusText[0] ? fetch->statusText : "no answer from the server";
        else if (fetch->data && fetch->numBytes > 0)
            job->response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        emscripten_fetch_close(fetch);
        if (!job->owner) {
            delete job;
            return;
        }
        auto& running = job->owner->running_;
        running.erase(std::remove(running.begin(), running.end(), job), running.end());
        job->owner->finished_.push_back(job);
    }

    std::vector<Job*> running_;
    std::vector<Job*> finished_;
};

} // namespace

std::unique_ptr<HttpTransport> makeHttpTransport() {
    return std::make_unique<FetchTransport>();
}

} // namespace platform
