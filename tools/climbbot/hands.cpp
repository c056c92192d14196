#include "climbbot/hands.h"

#include <algorithm>
#include <cmath>

namespace climbbot {

namespace {
// Set apart from the engine's seed, so the hands never draw what the game draws.
constexpr std::uint64_t kHandsSalt = 0x68616E6473ULL;
} // namespace

Hands::Hands(Reaction reaction, std::uint64_t seed, float frameSeconds)
    : reaction_(reaction), random_(seed ^ kHandsSalt), frame_(frameSeconds) {}

void Hands::reset() {
    coming_.clear();
    wished_ = key_ = false;
    lastAt_ = -1;
}

float Hands::normal() {
    // Box-Muller; the first draw kept off 0 so its logarithm stays finite.
    const float u = std::max(random_.range(0.0f, 1.0f), 1e-7f);
    const float v = random_.range(0.0f, 1.0f);
    return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

int Hands::draw() {
    float seconds = reaction_.base;
    // Two uniform draws summed: most reactions near the base, a few at the ends of the spread.
    if (const float j = reaction_.jitter; j > 0.0f)
        seconds += random_.range(-j, j) * 0.5f + random_.range(-j, j) * 0.5f;
    if (reaction_.sigma > 0.0f) seconds += reaction_.sigma * normal();
    if (reaction_.tau > 0.0f) {
        const float u = std::min(random_.range(0.0f, 1.0f), 1.0f - 1e-7f);
        seconds -= reaction_.tau * std::log(1.0f - u);
    }
    seconds = std::max(0.0f, seconds);
    return static_cast<int>(std::lround(seconds / frame_));
}

bool Hands::pass(bool hold, long long frame) {
    if (!reaction_.on()) return hold;
    if (hold != wished_) {
        wished_ = hold;
        // A change never overtakes the one before it, and a press lasts at least a tap.
        long long at = std::max(frame + draw(), lastAt_);
        if (!hold) {
            const long long pressLands = coming_.empty() ? pressedAt_ : coming_.back().at;
            at = std::max(at, pressLands + std::lround(reaction_.tap / frame_));
        }
        lastAt_ = at;
        coming_.push_back({at, hold});
    }
    while (!coming_.empty() && coming_.front().at <= frame) {
        key_ = coming_.front().hold;
        if (key_) pressedAt_ = coming_.front().at;
        coming_.pop_front();
    }
    return key_;
}

} // namespace climbbot
