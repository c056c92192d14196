#pragma once
// The one source of randomness: seeded, portable, so a seed and an input script replay a run exactly.

#include <cstdint>

namespace core {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);

    // Integer from [a, b): never b; an empty range [a, a) (or b < a) gives a.
    int range(int a, int b);
    // Float from [a, b]: either bound may come out.
    float range(float a, float b);
    // Uniform 64 bits (xoshiro256**).
    std::uint64_t next();

private:
    std::uint64_t s_[4]{};
};

} // namespace core
