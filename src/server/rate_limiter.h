#pragma once
// Token buckets by key (an address or an account): each key may spend `burst` requests at once
// and gets `perSecond` back every second. A rate of 0 lets everything through.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst < 1 ? 1 : burst) {}

    // Takes one token; when there is none, false and the seconds until there is one.
    bool allow(const std::string& key, int& retryAfterSeconds);
    bool enabled() const { return perSecond_ > 0; }

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    void forgetFullBuckets(Clock::time_point now);

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace server
