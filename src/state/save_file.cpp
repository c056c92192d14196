#include "state/save_file.h"

#include "core/log.h"
#include "core/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lc::savefile {

namespace {

std::string reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Closes a descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a failed close can mean lost data).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

constexpr int kMaxAside = 9999;

std::string asideName(const std::string& path, int n) {
    return path + ".bad" + std::to_string(n);
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A save killed before its rename leaves its temporary file behind. The save file itself still
// holds the previous save, so the leftover is only clutter: it goes, and the log says so.
void removeLeftover(const std::string& temp) {
    struct stat st {};
    // A link under the temporary name goes too (the link itself, never what it points to).
    if (::lstat(temp.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) return;
    if (::unlink(temp.c_str()) == 0)
        core::log::info("Removed " + temp + ", left over from a save that was cut off");
    else
        core::log::warning(reason("cannot remove the leftover", temp));
}

} // namespace

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

ReadResult read(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    removeLeftover(path + ".tmp");
    core::FileRead file = core::readRegularFile(path, maxBytes);
    switch (file.status) {
    case core::FileStatus::Ok:
        result.status = ReadStatus::Ok;
        result.bytes.assign(file.bytes.begin(), file.bytes.end());
        return result;
    case core::FileStatus::Missing:
        result.status = ReadStatus::Missing;
        return result;
    case core::FileStatus::TooLarge:
        result.status = ReadStatus::Failed;
        result.error = path + " is over the limit of " + std::to_string(maxBytes) + " bytes";
        return result;
    case core::FileStatus::NotRegular:
    case core::FileStatus::Failed:
        break;
    }
    result.status = ReadStatus::Unavailable;
    result.error = file.error;
    return result;
}

bool replace(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string temp = path + ".tmp";
    struct stat target {};
    // A device or a FIFO at the path is not ours to replace with a file.
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        error = path + " is not a regular file";
        return false;
    }
    removeLeftover(temp);
    {
        // Made afresh, never opened through a link planted under the temporary name.
        Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (fd.get() < 0) {
            error = reason("cannot create", temp);
            return false;
        }
        if (!writeAll(fd.get(), bytes)) {
            error = reason("cannot write", temp);
            ::unlink(temp.c_str());
            return false;
        }
        // The bytes must be on disk before the rename makes them the save file.
        if (::fsync(fd.get()) != 0) {
            error = reason("cannot flush", temp);
            ::unlink(temp.c_str());
            return false;
        }
        if (!fd.close()) {
            error = reason("cannot close", temp);
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = reason("cannot rename " + temp + " to", path);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lives in the directory; flush it so the new name survives a power cut.
    const std::string dir = directoryOf(path);
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot flush a directory; the file is replaced all the same.
    if (dirFd.get() >= 0) ::fsync(dirFd.get());
    return true;
}

std::optional<std::string> moveAside(const std::string& path, std::string& error) {
    for (int n = 1; n <= kMaxAside; ++n) {
        const std::string target = asideName(path, n);
        // link() fails when the target exists, so a bad file from an earlier load is never replaced.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                error = reason("cannot remove", path);
                return std::nullopt;
            }
            return target;
        }
        if (errno == EEXIST) continue;
        // Without hard links, fall back to a rename after checking the name is free.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK) {
            if (exists(target)) continue;
            if (::rename(path.c_str(), target.c_str()) == 0) return target;
        }
        error = reason("cannot move aside", path);
        return std::nullopt;
    }
    error = "no free name to move " + path + " aside";
    return std::nullopt;
}

std::optional<std::string> keepAside(const std::string& path, std::span<const std::uint8_t> bytes,
                                     std::string& error) {
    for (int n = 1; n <= kMaxAside; ++n) {
        const std::string target = asideName(path, n);
        if (exists(target)) continue;
        if (!replace(target, bytes, error)) return std::nullopt;
        return target;
    }
    error = "no free name to keep a copy of " + path;
    return std::nullopt;
}

} // namespace lc::savefile
