#include "platform/data_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

DataLock::DataLock(const std::filesystem::path& dataDir) {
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
