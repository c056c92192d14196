#pragma once
// Integer division rounded down and up (b > 0), for rasterising with whole numbers.

#include <cstdint>

namespace engine {

inline std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

} // namespace engine
