#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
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

bool writeWithMode(const std::filesystem::path& path, std::string_view data, bool owner, std::string& error) {
    const mode_t mode = owner ? 0600 : 0644;
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        error = reason("cannot create", temp);
        return false;
    }
    // A temporary file left by an earlier crash keeps its old mode through O_CREAT.
    bool ok = !owner || ::fchmod(fd, mode) == 0;
    if (!ok) error = reason("cannot protect", temp);
    ok = ok && writeAll(fd, data.data(), data.size());
    if (!ok && error.empty()) error = reason("cannot write", temp);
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
} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error) {
    return writeWithMode(path, data, false, error);
}

bool writePrivateFileAtomically(const std::filesystem::path& path, std::string_view data,
                                std::string& error) {
    return writeWithMode(path, data, true, error);
}

bool writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& data,
                         std::string& error) {
    return writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), error);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // In pieces, stopping past the limit: the file may grow, or never end.
    std::string out;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        out.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (out.size() > maxBytes) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return out;
}

} // namespace platform
