#pragma once
// The seed list of the command line: "7", "1-20", "1-5,9,12-14". Ranges run low to high.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace climbbot {

// The seeds named, in order; none when the text is malformed (empty parts, a range running
// backwards, signs or other characters, or more than 100000 seeds).
std::optional<std::vector<std::uint64_t>> parseSeeds(std::string_view text);

} // namespace climbbot
