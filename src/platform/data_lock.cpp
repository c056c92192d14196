#include "platform/data_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

DataLock::DataLock(const std::filesystem::path& dataDir) {
    // No folder at all (the system gave none): the lock and the saves would land wherever the game
    // was started from.
    if (dataDir.empty()) {
        error_ = "no folder to keep the game's progress in; give one with --data-dir";
        return;
    }
    const std::filesystem::path file = dataDir / kFileName;
    // Close-on-exec: a game that starts itself again after an update takes the lock anew.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error_ = "cannot lock the data folder " + dataDir.string() + ": " + std::strerror(errno);
        return;
    }
    // The system lets go of the lock when the process ends, however it ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        error_ = why == EWOULDBLOCK
                     ? "the data folder " + dataDir.string() +
                           " is in use by another Lava Climb; close that one first"
                     : "cannot lock the data folder " + dataDir.string() + ": " + std::strerror(why);
        return;
    }
    fd_ = fd;
}

DataLock::~DataLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace platform
