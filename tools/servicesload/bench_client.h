#pragma once
// What every run of the load tool shares: a JSON client on one kept-alive connection, test
// payloads, and latency figures.

#include <chrono>
#include <cstdint>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace servicesload {

struct Answer {
    int status = 0; // 0: no answer (the connection failed)
    nlohmann::json body;
};

class BenchClient {
public:
    explicit BenchClient(const std::string& url);
    Answer get(const std::string& path);
    Answer post(const std::string& path, const nlohmann::json& body, const std::string& key = "");
    Answer put(const std::string& path, const nlohmann::json& body, const std::string& key = "");
    // Makes an account and keeps its credentials for the calls after.
    bool signUp();
    void signInAs(const std::string& accountId, const std::string& secret);
    const std::string& accountId() const { return accountId_; }
    const std::string& secret() const { return secret_; }

private:
    httplib::Headers headers(const std::string& key) const;
    std::unique_ptr<httplib::Client> http_;
    std::string accountId_, secret_, bearer_;
};

std::string base64(const std::string& bytes);
// The bytes a test commit of `slot` at `version` carries: a pure function of the two, so a
// reader can tell a whole commit from a torn one.
std::string commitBytes(int slot, std::int64_t version);
// The deterministic secret of a seeded bench account.
std::string benchSecret(std::int64_t n);
std::string benchAccountId(std::int64_t n);
// An idempotency key: prefix, client and write number.
std::string writeKey(const char* prefix, int client, std::int64_t n);

struct Latencies {
    std::vector<double> ms;
    std::int64_t errors = 0;
    void add(double value) { ms.push_back(value); }
    void merge(const Latencies& other);
    double percentile(double p); // sorts
};

inline double millisSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace servicesload
