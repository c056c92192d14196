#pragma once
// One running game per data folder: two games saving the same records would each replace the
// other's progress, so the second one is told the folder is taken instead.

#include <filesystem>
#include <string>

namespace platform {

class DataLock {
public:
    // The lock file inside the data folder.
    static constexpr const char* kFileName = "lavaclimb.lock";

    // Takes the folder's lock; held() says whether it was had, error() why not.
    explicit DataLock(const std::filesystem::path& dataDir);
    ~DataLock();
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

} // namespace platform
