#pragma once
// Integer division rounded down and up (b > 0), and the run of a row's columns inside a
// triangle's three edges, for rasterising with whole numbers.

#include <algorithm>
#include <cstdint>

namespace engine {

inline std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Narrows [first, last] to the columns i at which every edge k, worth w[k] + i * dx[k] there,
// reaches least[k]; leaves last < first when no column does.
inline void narrowToEdges(const std::int64_t w[3], const std::int64_t dx[3], const std::int64_t least[3],
                          std::int64_t& first, std::int64_t& last) {
    for (int k = 0; k < 3 && first <= last; ++k) {
        if (dx[k] > 0)
            first = std::max(first, ceilDiv(least[k] - w[k], dx[k]));
        else if (dx[k] < 0)
            last = std::min(last, floorDiv(w[k] - least[k], -dx[k]));
        else if (w[k] < least[k])
            last = -1;
    }
}

} // namespace engine
