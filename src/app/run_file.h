#pragma once
// Run files: everything needed to play a run again. The version of the simulation and the identity
// of the content it was played with, the scene, the random generator and clock when the scene
// opened, the save records and comforts it started from, the engine's input (frame time, pointer,
// keys, screen size) at every frame where it changed, and the state's hash every few seconds, so a
// replay that parts from the recording says where. A checksum over the text catches damage; a run of
// another simulation or other content is refused, since it would not play the same.

#include "core/random.h"
#include "core/vec.h"
#include "engine/key_set.h"
#include "engine/time.h"
#include "state/comforts.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The engine's input for one frame, as a run file holds it.
struct RunInput {
    double dt = 1.0 / 60.0;
    bool pointer = false; // the pointer or a finger is down
    core::Vec2 at{};      // pointer position in pixels, y down
    core::Vec2 screen{};  // screen size in pixels
    engine::KeySet keys;

    bool operator==(const RunInput&) const = default;
};

struct RunFile {
    // An hour of a window run with the pointer always moving is about 15 MiB.
    static constexpr std::size_t kMaxBytes = 64u << 20;
    // Four hours of frames at 60 a second.
    static constexpr long long kMaxFrames = 4ll * 60 * 60 * 60;
    // Keys held at once, and the length of a key's name.
    static constexpr std::size_t kMaxKeys = 32;
    static constexpr std::size_t kMaxKeyName = 32;
    static constexpr int kVersion = 2;
    // Frames between two checkpoints of the state's hash (5 s of play).
    static constexpr long long kCheckpointFrames = 300;

    std::string simulation; // version of the simulation that recorded it
    std::string content;    // identity of the content folder it played
    std::string scene;      // the scene opened at the start
    std::uint64_t seed = 1;
    core::Random::State random{};
    engine::Time::Clock clock;
    lc::Comforts comforts;
    long long frames = 0; // frames recorded
    int height = 0;       // the best height the run reached (0 outside a climb)
    std::string summary;  // the summary line the recording ended with, when it is known
    // The wall time the run took as it was played, in milliseconds; -1 when not measured (a headless
    // run has no wall time of its own). A board refuses a run played far slower than real time.
    long long wallMs = -1;
    // The account the run is posted for (16 hex digits), when it goes to a board.
    std::string account;
    // The save records the run started from ("savingplayer.issou", "savingsettings.issou"), as bytes.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> records;
    // The input before the first frame, then the input of every frame from 1 to `frames` where it
    // differs from the frame before.
    RunInput initial;
    std::vector<std::pair<long long, RunInput>> changes;
    // The state's hash after every kCheckpointFrames-th frame, in frame order.
    std::vector<std::pair<long long, std::uint64_t>> checkpoints;

    std::string encode() const;
    // Reads a run file's text; on damage returns nothing with a one-line reason.
    static std::optional<RunFile> parse(const std::string& text, std::string& error);
    // Reads at most kMaxBytes of a file (which may be endless, a device or a pipe).
    static std::optional<RunFile> load(const std::filesystem::path& file, std::string& error);
    // Refuses a run of another simulation or other content, saying which.
    bool matches(const std::string& simulation, const std::string& content, std::string& error) const;
};

// Writes a run file atomically (temporary file, flush, rename), as the saves are written.
bool saveRunFile(const std::filesystem::path& file, const RunFile& run, std::string& error);

// FNV-1a, 64 bits: the file's checksum and the identities.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull);

} // namespace app
