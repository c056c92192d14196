#include "platform/http_transport.h"

#include <atomic>
#include <charconv>
#include <curl/curl.h>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// Answers larger than this are cut off: no answer of the server comes near it.
constexpr size_t kMaxAnswerBytes = 8u << 20;

struct Job {
    HttpRequest request;
    HttpTransport::Done done;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    size_t n = size * count;
    if (job->response.body.size() + n > kMaxAnswerBytes) {
        job->tooLarge = true;
        return 0;
    }
    job->response.body.append(data, n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    std::string_view line(data, size * count);
    constexpr std::string_view kName = "retry-after:";
    if (line.size() > kName.size()) {
        std::string lower(line.substr(0, kName.size()));
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == kName) {
            std::string_view v = line.substr(kName.size());
            while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
                v.remove_prefix(1);
            int seconds = 0;
            std::from_chars(v.data(), v.data() + v.size(), seconds);
            job->response.retryAfterSeconds = std::max(0, seconds);
        }
    }
    return size * count;
}

class CurlTransport : public HttpTransport {
public:
    CurlTransport() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        worker_ = std::thread([this] { work(); });
    }
    ~CurlTransport() override {
        stop_ = true;
        curl_multi_wakeup(multi_);
        worker_.join();
        for (auto& job : running_)
            release(*job);
        curl_multi_cleanup(multi_);
    }

    void send(HttpRequest request, Done done) override {
        auto job = std::make_unique<Job>();
        job->request = std::move(request);
        job->done = std::move(done);
        ++inFlight_;
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }

    void deliver() override {
        std::vector<std::unique_ptr<Job>> finished;
        {
            std::lock_guard lock(mutex_);
            finished.swap(finished_);
        }
        for (auto& job : finished) {
            --inFlight_;
            if (job->done) job->done(std::move(job->response));
        }
    }

    int inFlight() const override { return inFlight_; }

private:
    void start(std::unique_ptr<Job> job) {
        CURL* e = curl_easy_init();
        job->easy = e;
        const HttpRequest& r = job->request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::min<long long>(r.timeout.count(), 5000)));
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        if (r.method != "GET") {
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        }
        for (const auto& [name, value] : r.headers)
            job->headers = curl_slist_append(job->headers, (name + ": " + value).c_str());
        // curl would otherwise wait for a "100 Continue" before a large body.
        job->headers = curl_slist_append(job->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, job->headers);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, job.get());
        curl_easy_setopt(e, CURLOPT_PRIVATE, job.get());
        curl_multi_add_handle(multi_, e);
        running_.push_back(std::move(job));
    }

    void release(Job& job) {
        curl_multi_remove_handle(multi_, job.easy);
        curl_easy_cleanup(job.easy);
        curl_slist_free_all(job.headers);
        job.easy = nullptr;
        job.headers = nullptr;
    }

    void finish(CURL* easy, CURLcode result) {
        auto it = std::find_if(running_.begin(), running_.end(), [easy](auto& j) { return j->easy == easy; });
        if (it == running_.end()) return;
        std::unique_ptr<Job> job = std::move(*it);
        running_.erase(it);
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            job->response.status = static_cast<int>(status);
        } else {
            job->response.status = 0;
            job->response.body.clear();
            job->response.error = job->tooLarge ? "the answer was too large" : curl_easy_strerror(result);
        }
        release(*job);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(job));
    }

    void work() {
        while (!stop_) {
            std::vector<std::unique_ptr<Job>> incoming;
            {
                std::lock_guard lock(mutex_);
                incoming.swap(incoming_);
            }
            for (auto& job : incoming)
                start(std::move(job));
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
                if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    CURLM* multi_ = nullptr;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> incoming_; // sent, not yet started (worker takes them)
    std::vector<std::unique_ptr<Job>> finished_; // done, not yet delivered
    std::vector<std::unique_ptr<Job>> running_;  // worker thread only
    int inFlight_ = 0;                           // main thread only
};

} // namespace

std::unique_ptr<HttpTransport> makeHttpTransport() {
    return std::make_unique<CurlTransport>();
}

} // namespace platform
