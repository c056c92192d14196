#pragma once
// What a player did in a run, apart from whom it names: the scene, the length of the run and every
// hold of the gadgets' button (the pointer or the space key, as the game reads them), each as the
// frame it began and how many frames it lasted. Two accounts' runs that share most of their holds
// to the frame are one climb posted twice: no two players time a dozen presses alike by chance.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct Hold {
    std::int64_t start = 0;  // the frame the button went down (0: held before the first frame)
    std::int64_t length = 0; // frames until it was let go

    bool operator==(const Hold&) const = default;
    auto operator<=>(const Hold&) const = default;
};

struct RunPrint {
    // A stored run is compared only when this many of its holds lie within the posted run: a run
    // of fewer presses is too short a climb to tell from another by its timing.
    static constexpr std::size_t kMinHolds = 10;
    // A posted run that repeats this share of a stored run's holds, to the frame, is a copy of it.
    static constexpr std::size_t kSharedPercent = 80;

    std::string scene;
    std::int64_t frames = 0;
    std::vector<Hold> holds; // in frame order; a hold still down when the run ends is left out

    // "START+LENGTH" per hold, separated by spaces, as the store keeps it.
    std::string holdsText() const;
    static std::optional<std::vector<Hold>> readHolds(std::string_view text);
    // One key a hold is found by: the scene, its start and its length.
    static std::int64_t mark(const std::string& scene, const Hold& hold);
    std::vector<std::int64_t> marks() const;
    // Whether this run repeats most of `stored`'s holds (those that ended within this run).
    bool copies(const RunPrint& stored) const;
};

// Reads the print of a run file's text, or nothing when it is not a run file.
std::optional<RunPrint> readPrint(std::string_view runFile);

} // namespace server
