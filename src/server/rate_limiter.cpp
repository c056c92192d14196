#include "server/rate_limiter.h"

#include <cmath>

namespace server {

bool RateLimiter::allow(const std::string& key, int& retryAfterSeconds) {
    retryAfterSeconds = 0;
    if (perSecond_ <= 0) return true;
    auto now = Clock::now();
    std::lock_guard lock(mutex_);
    if (buckets_.size() > 100000) forgetFullBuckets(now);
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!fresh) {
        double elapsed = std::chrono::duration<double>(now - b.at).count();
        b.tokens = std::min(burst_, b.tokens + elapsed * perSecond_);
        b.at = now;
    }
    if (b.tokens >= 1) {
        b.tokens -= 1;
        return true;
    }
    retryAfterSeconds = std::max(1, static_cast<int>(std::ceil((1 - b.tokens) / perSecond_)));
    return false;
}

void RateLimiter::forgetFullBuckets(Clock::time_point now) {
    // A bucket that has refilled is the same as no bucket: dropping it keeps the table small
    // however many addresses pass by.
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        double elapsed = std::chrono::duration<double>(now - it->second.at).count();
        if (it->second.tokens + elapsed * perSecond_ >= burst_)
            it = buckets_.erase(it);
        else
            ++it;
    }
}

} // namespace server
