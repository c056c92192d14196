#include "platform/atomic_file.h"

#include "core/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
std::string reason(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable.
void syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error) {
    struct stat target {};
    // A device or a FIFO at the path is not ours to replace with a file.
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        error = path.string() + " is not a regular file";
        return false;
    }
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    // A stale one of ours, or a link planted under the name, goes; the file is then made afresh.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = reason("cannot create", temp);
        return false;
    }
    bool ok = writeAll(fd, data.data(), data.size());
    if (!ok) error = reason("cannot write", temp);
    if (ok && ::fsync(fd) != 0) {
        error = reason("cannot flush", temp);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = reason("cannot close", temp);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = reason("cannot replace", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(path.parent_path());
    return true;
}

bool writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& data,
                         std::string& error) {
    return writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), error);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    core::FileRead r = core::readRegularFile(path, maxBytes);
    if (r.status != core::FileStatus::Ok) return std::nullopt;
    return std::move(r.bytes);
}

} // namespace platform
