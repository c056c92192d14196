#include "core/random.h"

namespace core {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::reseed(std::uint64_t seed) {
    for (auto& s : s_)
        s = splitmix(seed);
}

void Random::setState(const State& s) {
    for (int i = 0; i < 4; ++i)
        s_[i] = s[static_cast<std::size_t>(i)];
    // xoshiro never leaves the all-zero state; a damaged file must not put it there.
    if (s_[0] == 0 && s_[1] == 0 && s_[2] == 0 && s_[3] == 0) reseed(0);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps the draw unbiased for every span.
    const std::uint64_t limit = ~0ull - (~0ull % span);
    std::uint64_t v;
    do {
        v = next();
    } while (v >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(v % span));
}

float Random::range(float a, float b) {
    // 24 random bits over [0, 2^24] inclusive, so both bounds are reachable.
    const std::uint64_t steps = 1ull << 24;
    const std::uint64_t v = next() % (steps + 1);
    const float t = static_cast<float>(v) / static_cast<float>(steps);
    return a + (b - a) * t;
}

} // namespace core
