#pragma once
// Writes save files on a thread of its own, so no frame waits on the disk: a save hands over its
// bytes and goes on. Each file is still replaced as before (checked, backed up, written, flushed,
// renamed), newer bytes for a file replace older ones still waiting, and until a file's newest bytes
// are on disk its readers are given them instead of the file.

#include "state/record_file.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lc {

class SaveWriter {
public:
    SaveWriter();
    // Writes everything still waiting, then stops.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues the bytes for `path`; `isGood` checks them and the file's old content, as a save does.
    void write(const std::string& path, std::vector<std::uint8_t> bytes, StreamCheck isGood);
    // The newest bytes queued or being written for `path`, until they are on disk.
    std::optional<std::vector<std::uint8_t>> pending(const std::string& path) const;
    // Returns once everything queued so far is on disk (or has failed, with its message logged).
    void flush();

private:
    struct Job {
        std::vector<std::uint8_t> bytes;
        StreamCheck isGood = nullptr;
    };
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_; // a job was queued, or the writer stops
    std::condition_variable idle_; // a job ended
    std::map<std::string, Job> queued_;
    std::optional<std::pair<std::string, std::vector<std::uint8_t>>> writing_;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once the rest is made
};

// How a save went, in the log: a warning for a backup that could not be kept, an error for a file
// that could not be replaced.
void reportSave(const std::string& path, const SaveOutcome& outcome);

} // namespace lc
