#pragma once
// The rule against near-copies: two stage templates whose pieces stand in nearly the same places,
// mirrored or not, play the same, whatever their names say. A stage's layout is its pieces without
// the frame every stage shares (side walls, out-of-bounds areas, the entry catchers and wedges, the
// gutters, the goal) and without coins and rubies; a thruster counts as still, spinning, swinging or riding,
// a curve by its two ends.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace contentcheck {

struct Piece {
    std::string kind; // "gadgets/spikes", "thruster spin", "thruster still ride", "spline rail from"
    float x = 0.0f, y = 0.0f;
    float angle = 0.0f; // degrees
};

// Two stages closer than this share too much of their layout.
inline constexpr double kNearCopy = 0.75;

// The layout of a stage template file; empty when it cannot be read.
std::vector<Piece> layoutOf(const std::filesystem::path& templateFile);

// How much two layouts share, 0 to 1: twice the pieces of one matched by a piece of the same kind of
// the other (at most 1.5 units apart, a 15 degree turn counting as a unit), over both counts, a
// thruster counting twice; the better of the second as it stands and mirrored. Two empty layouts are
// the same.
double likeness(const std::vector<Piece>& a, const std::vector<Piece>& b);

struct ClosestPair {
    std::string a, b;
    double likeness = 0.0;
};

// The two stages of `layouts` most alike (names in order); none for fewer than two.
ClosestPair closestPair(const std::map<std::string, std::vector<Piece>>& layouts);

// One message per pair at or above kNearCopy, naming both and their likeness.
std::vector<std::string> nearCopyProblems(const std::map<std::string, std::vector<Piece>>& layouts);

} // namespace contentcheck
