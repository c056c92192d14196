#pragma once
// Reading a whole file that must be a regular one: a FIFO, a device or a folder at the path is
// refused without waiting on it, and the read stops past a size limit.

#include <cstddef>
#include <filesystem>
#include <string>

namespace core {

enum class FileStatus {
    Ok,
    Missing,    // nothing at the path
    NotRegular, // a folder, a FIFO, a device, a socket
    TooLarge,   // over the limit
    Failed      // the system would not open or read it now (too many open files, an I/O error...)
};

struct FileRead {
    FileStatus status = FileStatus::Failed;
    std::string bytes; // for Ok
    std::string error; // "PATH: why", for everything but Ok
};

// Opens `path` for reading only when it is a regular file. The open itself never blocks (a FIFO
// with no writer would hold it for ever): it is made non-blocking, the type checked on the open
// descriptor, then the flag cleared. Returns the descriptor, or -1 with `status` and `error` set.
int openRegularFile(const std::filesystem::path& path, FileStatus& status, std::string& error);

// The whole content of a regular file of at most `maxBytes`.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace core
