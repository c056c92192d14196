#pragma once
// The one source of randomness: seeded, portable, so a seed and an input script replay a run exactly.

#include <array>
#include <cstddef>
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

    // The whole generator, so a run file can start a scene's draws where the recording did.
    using State = std::array<std::uint64_t, 4>;
    State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void setState(const State& s);

private:
    std::uint64_t s_[4]{};
};

} // namespace core
