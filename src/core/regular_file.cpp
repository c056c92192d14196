#include "core/regular_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {
std::string failure(const std::filesystem::path& path, const char* what) {
    return path.string() + ": " + what + " (" + std::strerror(errno) + ")";
}
} // namespace

int openRegularFile(const std::filesystem::path& path, FileStatus& status, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        status = errno == ENOENT || errno == ENOTDIR ? FileStatus::Missing : FileStatus::Failed;
        error = status == FileStatus::Missing ? path.string() + ": not found" : failure(path, "cannot open");
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        status = FileStatus::Failed;
        error = failure(path, "cannot inspect");
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        status = FileStatus::NotRegular;
        error = path.string() + ": not a regular file";
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        status = FileStatus::Failed;
        error = failure(path, "cannot read");
        ::close(fd);
        return -1;
    }
    status = FileStatus::Ok;
    return fd;
}

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead r;
    const int fd = openRegularFile(path, r.status, r.error);
    if (fd < 0) return r;
    const auto tooLarge = [&] {
        r.status = FileStatus::TooLarge;
        r.error = path.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        r.bytes.clear();
        ::close(fd);
        return r;
    };
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLarge();
    // In pieces up to one past the limit, in case the file grows while it is read.
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = FileStatus::Failed;
            r.error = failure(path, "cannot read");
            r.bytes.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        r.bytes.append(chunk, static_cast<std::size_t>(n));
        if (r.bytes.size() > maxBytes) return tooLarge();
    }
    ::close(fd);
    r.status = FileStatus::Ok;
    return r;
}

} // namespace core
