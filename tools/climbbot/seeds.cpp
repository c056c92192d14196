/*
 * Reads a seed list by cutting the text at commas and each part at its first dash, giving up at
 * the first part that does not read.
 */
#include "climbbot/seeds.h"

#include <charconv>

namespace climbbot {

namespace {
constexpr size_t kMostSeeds = 100000;

std::optional<std::uint64_t> number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}
} // namespace

std::optional<std::vector<std::uint64_t>> parseSeeds(std::string_view text) {
    std::vector<std::uint64_t> out;
    if (text.empty()) return std::nullopt;
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        const size_t dash = part.find('-');
        const auto lo = number(part.substr(0, dash));
        const auto hi = dash == std::string_view::npos ? lo : number(part.substr(dash + 1));
        // The limit covers the whole list: with 99990 seeds taken, 1-10 has a gap of 9, under the
        // 10 left, and 1-11 is refused. Comparing the gap avoids adding 1, which could overflow.
        if (!lo || !hi || *hi < *lo || *hi - *lo >= kMostSeeds - out.size()) return std::nullopt;
        for (std::uint64_t s = *lo;; ++s) {
            out.push_back(s);
            // Leaves by equality, as s <= *hi would stay true forever for the largest 64-bit
            // value.
            if (s == *hi) break;
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

} // namespace climbbot
