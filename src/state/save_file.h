#pragma once
// Whole-file reads and crash-safe replacement of save files. A replacement writes a temporary file
// beside the target, flushes it to disk, renames it over the target and flushes the directory, so at
// any moment the target holds either its old bytes or its new ones.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lc::savefile {

// No save file is anywhere near this; larger files are not read.
inline constexpr std::size_t kMaxFileBytes = 1u << 20;

// Failed: the file is there but damaged (over the limit). Unavailable: it could not be read now (too
// many open files, an I/O error) or is no regular file; that says nothing about its bytes, so it is
// left alone.
enum class ReadStatus { Ok, Missing, Failed, Unavailable };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::vector<std::uint8_t> bytes;
    std::string error; // for Failed and Unavailable
};

bool exists(const std::string& path);

// Reads the whole file; Failed (with the reason) when it is over `maxBytes`, Unavailable when it
// cannot be opened or read or is not a regular file (a FIFO is never waited on).
ReadResult read(const std::string& path, std::size_t maxBytes = kMaxFileBytes);

// Replaces the file at `path` with `bytes` atomically; only a regular file (or nothing) is replaced.
// On failure the file is as it was and `error` says why.
bool replace(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

// Renames a bad file to the first free name among path + ".bad1", ".bad2", ...; never overwrites.
// Returns the new name, or nullopt (with `error`) when it could not be moved.
std::optional<std::string> moveAside(const std::string& path, std::string& error);

// Writes `bytes` (a bad file's content) to the first free one of those names, leaving `path` alone.
std::optional<std::string> keepAside(const std::string& path, std::span<const std::uint8_t> bytes,
                                     std::string& error);

// Where the previous good content of a save file is kept.
inline std::string backupPath(const std::string& path) {
    return path + ".bak";
}

} // namespace lc::savefile
