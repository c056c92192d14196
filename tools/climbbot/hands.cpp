#include "climbbot/hands.h"

#include <algorithm>
#include <cmath>

namespace climbbot {

namespace {
// splitmix64: small, fast and the same on every platform (the standard distributions are not).
std::uint64_t next(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
double unit(std::uint64_t& s) {
    return static_cast<double>(next(s) >> 11) * 0x1.0p-53;
}
// Set apart from the engine's seed, so the hands never draw what the game draws.
constexpr std::uint64_t kHandsSalt = 0x68616E6473ULL;
} // namespace

Hands::Hands(Reaction reaction, std::uint64_t seed, float frameSeconds)
    : reaction_(reaction), state_(seed ^ kHandsSalt), frame_(frameSeconds) {}

void Hands::reset() {
    coming_.clear();
    wished_ = key_ = false;
    lastAt_ = -1;
}

int Hands::draw() {
    // Two uniform draws summed: most reactions near the base, a few at the ends of the spread.
    const double spread = (unit(state_) + unit(state_) - 1.0) * reaction_.jitter;
    const double seconds = std::max(0.0, reaction_.base + spread);
    return static_cast<int>(std::lround(seconds / frame_));
}

bool Hands::pass(bool hold, long long frame) {
    if (!reaction_.on()) return hold;
    if (hold != wished_) {
        wished_ = hold;
        lastDelay_ = draw();
        // A change never overtakes the one before it, and a press lasts at least a tap.
        long long at = std::max(frame + lastDelay_, lastAt_);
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
